/*
 * Reduces a key press to the one character a key rule judges, or to nothing when the rule should
 * not see it.
 */
#include "KeyDownCharacter.h"

#include <QKeyEvent>

std::optional<QChar> KeyDownCharacter(const QKeyEvent &event) {
    // Shift is not in this mask, so a shifted character is still judged.
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        return std::nullopt;
    }
    switch (event.key()) {
    case Qt::Key_Left:
        return QChar(28);
    case Qt::Key_Right:
        return QChar(29);
    case Qt::Key_Up:
        return QChar(30);
    case Qt::Key_Down:
        return QChar(31);
    case Qt::Key_Backtab:
        // Shift+Tab moves the focus back, as Tab moves it on.
        return QChar(9);
    default:
        break;
    }
    if (event.text().isEmpty()) {
        return std::nullopt;
    }
    return event.text().front();
}
