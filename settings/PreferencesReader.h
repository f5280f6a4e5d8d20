#pragma once

#include "Preferences.h"

#include <QByteArray>
#include <QtGlobal>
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

// A file longer than this is not taken as the program's. It is far above any
// real one (a few kB, with two paths of at most PATH_MAX), and small enough
// that Qt's parser, whose time grows with the square of the attributes of an
// element, reads any file within it in well under a second.
inline constexpr qsizetype kPreferencesFileSizeBound = 64 * 1024;

// Reads the file's text by the file's rules; a text above the size bound, or
// nested deeper than the file's two levels, is not well-formed. In a window
// element a row outside its list is kNoRow, the file references are decoded
// paths (empty when none), and a limit the element leaves unset, or that is
// not a finite number, keeps the value of the window element before it
// (unset for the first), as the window keeps its limit.
StoredPreferences ReadPreferences(const QByteArray &fileContents);
