#pragma once

#include <QTest>
#include <QWidget>
#include <array>
#include <string>

// A key that confirms a window: Return, or Enter on the keypad.
struct ReturnKey {
    const char *name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

inline const std::array<ReturnKey, 2> kReturnKeys{{
    {"Return", Qt::Key_Return, Qt::NoModifier},
    {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier},
}};

// Gives control the keyboard focus in its window, made active as a user's
// click would make it, then presses key there. False when the focus never
// came.
inline bool PressWithFocus(QWidget *control, const ReturnKey &key) {
    control->window()->activateWindow();
    control->setFocus(Qt::TabFocusReason);
    if (!QTest::qWaitFor([control] { return control->hasFocus(); })) {
        return false;
    }
    QTest::keyClick(control, key.key, key.modifiers);
    return true;
}
