#pragma once

#include <QString>

// A file as the preferences file names it: its absolute path in UTF-8,
// Base64-encoded, with a line break after every 76 characters.
QString EncodeFileReference(const QString &path);

// The path a reference names; line breaks are skipped. A reference that
// decodes to nothing is returned as written, so that it still names a file
// (one that cannot be found) and is not taken for "no file".
QString DecodeFileReference(const QString &reference);
