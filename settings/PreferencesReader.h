#pragma once

#include "Preferences.h"

#include <QByteArray>
#include <variant>
#include <vector>

// One direct child of the document element that carries settings:
// a "Vapomon" element (module settings) or a "ZOLM" element (window settings).
using StoredElement = std::variant<ModuleSettings, WindowSettings>;

struct StoredPreferences {
    // False when the text is not well-formed XML: nothing is read.
    bool wellFormed = false;
    // In file order, so that an element that occurs twice is applied twice.
    std::vector<StoredElement> elements;
};

// Reads the file's text by the file's rules. In a window element a row
// outside its list is kNoRow, the file references are decoded paths (empty
// when none), and a limit the element leaves unset, or that is not a finite
// number, keeps the value of the window element before it (unset for the
// first), as the window keeps its limit.
StoredPreferences ReadPreferences(const QByteArray &fileContents);
