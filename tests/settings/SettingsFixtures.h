#pragma once

#include "Preferences.h"

#include <QByteArray>
#include <QString>

// Settings with every member away from its start value, with texts that XML
// must escape and a letter outside ASCII.
ModuleSettings FullModuleSettings();
WindowSettings FullWindowSettings();
Versions TestVersions();

// The text the writer makes of the full settings.
QByteArray FullPreferencesFile();
