/*
 * Sorts a configured path into none, missing or present, with one shared test for a regular file.
 * The empty path is settled first, because that test would make it Missing.
 */
#include "FileChecks.h"

#include <QDir>
#include <QFileInfo>

namespace {

bool IsRegularFileAt(const QString &path) {
    // A path with a zero character names nothing the system can open.
    return QDir::isAbsolutePath(path) && !path.contains(QChar(u'\0')) && QFileInfo(path).isFile();
}

} // namespace

LogFileCheck CheckLogFile(const QString &path) {
    if (path.isEmpty()) {
        return LogFileCheck::None;
    }
    if (!IsRegularFileAt(path)) {
        return LogFileCheck::Missing;
    }
    // Asked only of an existing regular file, so a directory gives Missing, not NotWritable.
    return QFileInfo(path).isWritable() ? LogFileCheck::Usable : LogFileCheck::NotWritable;
}

AlarmProgramCheck CheckAlarmProgram(const QString &path) {
    if (path.isEmpty()) {
        return AlarmProgramCheck::None;
    }
    return IsRegularFileAt(path) ? AlarmProgramCheck::Found : AlarmProgramCheck::Missing;
}
