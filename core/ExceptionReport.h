#pragma once

#include <QString>
#include <cstdint>

// The data-log row of an exception that ends the program: time of writing,
// the fixed notice, the message.
QString BuildExceptionRow(const QString &timeOfWriting, const QString &message);

// Its system-log line: the notice, the message and the error number in
// parentheses.
QString BuildExceptionLogLine(const QString &message, int32_t errorNumber);
