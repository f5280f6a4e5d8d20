#pragma once

#include <QChar>
#include <QString>

// Whether some reader or other ends a line at c: C0 and C1 controls (CR, LF
// and NEL among them), DEL, U+2028 and U+2029.
bool BreaksLine(QChar c);

// text with each such character made a blank: it stays one line wherever it
// goes (a header, a log line).
QString WithLineBreaksBlanked(QString text);
