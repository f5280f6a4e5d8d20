#pragma once

#include "Preferences.h"

#include <QString>

// The whole text of the preferences file for these settings: one tag per
// line, attributes in the file's order. The password is never part of it.
QString PreferencesText(const ModuleSettings &module, const WindowSettings &window, const Versions &versions);
