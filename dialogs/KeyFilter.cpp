/*
 * Sits in front of a line edit as an event filter and lets a rule drop key presses before the
 * field handles them.
 */
#include "KeyFilter.h"

#include "KeyDownCharacter.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <utility>

void KeyFilter::Install(QLineEdit *field, Rule rule) {
    field->installEventFilter(new KeyFilter(field, std::move(rule)));
}

KeyFilter::KeyFilter(QLineEdit *field, Rule rule) : QObject(field), rule(std::move(rule)) {}

bool KeyFilter::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::KeyPress) {
        const std::optional<QChar> key = KeyDownCharacter(*static_cast<QKeyEvent *>(event));
        // An empty optional must not be read, so it is tested first.
        if (key && rule(QString(*key))) {
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
