#pragma once

#include <QString>

// What the file references read from the preferences lead to. Only an
// absolute path to a regular file counts: anything else (a FIFO would block
// the start-up that opens it) is taken as missing.

enum class LogFileCheck { None, Missing, NotWritable, Usable };
enum class AlarmProgramCheck { None, Missing, Found };

// None for the empty path.
LogFileCheck CheckLogFile(const QString &path);
AlarmProgramCheck CheckAlarmProgram(const QString &path);
