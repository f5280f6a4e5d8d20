#pragma once

#include <QString>
#include <QStringList>

// The recipients of the program's e-mails from the user's address text: each
// comma-separated field with the blanks around it removed, in order. Empty
// fields (an empty text, ",,", a comma at the end) give no recipient.
QStringList SplitRecipients(const QString &addresses);
