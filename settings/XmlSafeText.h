#pragma once

#include <QString>

// text with every character that XML 1.0 cannot carry (control characters
// other than TAB, LF and CR, lone surrogates, U+FFFE and U+FFFF) replaced by
// U+FFFD, so that the XML writer neither drops nor mangles it.
QString XmlSafeText(const QString &text);
