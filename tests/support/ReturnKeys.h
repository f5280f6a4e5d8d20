#pragma once

#include <QStackedWidget>
#include <QTest>
#include <QWidget>
#include <array>
#include <functional>
#include <gtest/gtest.h>
#include <span>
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
// click would make it, then presses key there. A control on a tab's page
// takes the focus only while its page is shown, so its page is shown first.
// False when the focus never came.
inline bool PressWithFocus(QWidget *control, const ReturnKey &key) {
    for (QWidget *widget = control; widget->parentWidget() != nullptr; widget = widget->parentWidget()) {
        if (auto *pages = qobject_cast<QStackedWidget *>(widget->parentWidget())) {
            pages->setCurrentWidget(widget);
        }
    }
    control->window()->activateWindow();
    control->setFocus(Qt::TabFocusReason);
    if (!QTest::qWaitFor([control] { return control->hasFocus(); })) {
        return false;
    }
    QTest::keyClick(control, key.key, key.modifiers);
    return true;
}

// With the focus on the control named focus, Return presses the button
// named pressed.
struct ReturnCase {
    const char *focus;
    const char *pressed;
};

// Runs each case with each Return key in an OK/Cancel dialog of its own:
// run opens one and calls its argument with it. A press that closed the
// dialog pressed OK or Cancel, as its canceled says; while the dialog stays
// open, pressedOther names the button pressed, or "none".
template <typename Dialog>
void ExpectReturnPresses(
    std::span<const ReturnCase> cases, const std::function<void(const std::function<void(Dialog *)> &)> &run,
    const std::function<std::string(Dialog *)> &pressedOther = [](Dialog *) { return std::string("none"); }) {
    for (const ReturnCase &c : cases) {
        for (const ReturnKey &key : kReturnKeys) {
            SCOPED_TRACE(std::string(c.focus) + ", " + key.name);
            std::string pressed = "not run";
            run([&](Dialog *dialog) {
                auto *control = dialog->template findChild<QWidget *>(QString::fromLatin1(c.focus));
                ASSERT_NE(control, nullptr);
                ASSERT_TRUE(PressWithFocus(control, key));
                if (!dialog->isVisible()) {
                    pressed = dialog->canceled ? "Cancel" : "OK";
                    return;
                }
                pressed = pressedOther(dialog);
                dialog->Cancel_Action();
            });
            EXPECT_EQ(pressed, c.pressed);
        }
    }
}
