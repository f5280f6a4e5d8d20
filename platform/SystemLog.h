#pragma once

#include <QString>

// The program's system-log levels: 1000 (emergency) to 1007 (debug).
enum SystemLogLevel : int {
    kSystemLogError = 1003,
};

// Writes one line to the system log under the ident "Vapomon" (facility
// user) at the given program level.
void WriteSystemLog(int level, const QString &text);
