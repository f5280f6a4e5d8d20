#pragma once

#include <QString>

// text without half characters: a UTF-16 surrogate without its partner, as
// a cut by length leaves it, has no UTF-8 form and would come out as "?".
QString WithoutHalfCharacters(const QString &text);
