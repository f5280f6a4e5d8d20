#pragma once

#include <QColor>
#include <QLabel>
#include <QPalette>

// Gives a label's text a colour of its own, as the status texts and the link
// show theirs.
inline void SetTextColour(QLabel *label, const QColor &colour) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}
