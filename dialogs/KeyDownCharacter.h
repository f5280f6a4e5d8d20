#pragma once

#include <QChar>
#include <optional>

class QKeyEvent;

// A key press as the dialogs' key filters judge it: one character, with the
// arrow keys as codes 28 to 31. None for the keys the filters let through
// unseen (every key with Ctrl, Alt or Meta, every other key without text), so
// that Ctrl+A, Ctrl+C, Ctrl+V, Home and End keep working.
std::optional<QChar> KeyDownCharacter(const QKeyEvent &event);
