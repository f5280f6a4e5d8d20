#pragma once

#include <QLabel>
#include <QString>

// Puts text into a label of fixed width whole: when it does not fit, it is
// drawn in a smaller pixel size of the label's own font until it does, not
// below 8 px; a text that fits gets the label's own size back.
void SetFittedText(QLabel *label, const QString &text);
