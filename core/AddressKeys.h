#pragma once

#include <QString>

// Whether an e-mail address field takes a typed key, given as one character
// (the arrow keys as codes 28 to 31): what an address may hold unquoted, the
// comma between addresses, and the editing keys. Judged by the key's first
// character; the empty key is refused.
bool AddressFieldTakes(const QString &key);
