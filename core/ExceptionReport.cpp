/*
 * Words the end of the program by an exception for the data log and for the system log, both
 * around one fixed notice, with line breaks in the message blanked to keep each on one line.
 */
#include "ExceptionReport.h"

#include "LineBreaks.h"

#include <QStringList>

namespace {

const QString kTerminated = QStringLiteral("Vapomon Runtime Exception - Terminated");

} // namespace

QString BuildExceptionRow(const QString &timeOfWriting, const QString &message) {
    return QStringList{WithLineBreaksBlanked(timeOfWriting), kTerminated, WithLineBreaksBlanked(message)}.join(
        QLatin1Char('\t'));
}

QString BuildExceptionLogLine(const QString &message, int32_t errorNumber) {
    return kTerminated + QLatin1Char(' ') + WithLineBreaksBlanked(message) + QStringLiteral(" (") +
           QString::number(errorNumber) + QLatin1Char(')');
}
