#pragma once

#include <QByteArray>
#include <QString>

// The preferences file "VapomonPrefs" in the user's configuration folder
// ($XDG_CONFIG_HOME, usually ~/.config).

QString PreferencesFilePath();

// Makes the file's folder when it is missing, the folder itself as the
// user's alone (its parents as the umask says); false when it cannot be made.
bool MakePreferencesFolder();

struct PreferencesFileContents {
    enum class State { NoFile, Unreadable, Read };
    State state = State::NoFile;
    QByteArray bytes; // when Read
};

// A path that is no regular file (a FIFO would block the start) and an
// input or output error count as unreadable. Of a file above the reader's
// size bound only one byte more than the bound is read.
PreferencesFileContents ReadPreferencesFile();

struct PreferencesFileSave {
    bool saved = false;
    QString reason; // when not saved: the system's words for the error
};

// Replaces the file as a whole, readable by its owner only: a crash or a
// failed write (a full disk) leaves the old file, never half of the new one.
// Makes the folder (MakePreferencesFolder) when it is missing.
PreferencesFileSave WritePreferencesFile(const QString &text);
