/*
 * Runs one table through the two builders that report the same exception. BuildExceptionRow gives
 * a tab-separated row that starts with the time, while BuildExceptionLogLine joins its parts with
 * spaces, has no time and ends with the error number in parentheses.
 */
#include "ExceptionReport.h"

#include <gtest/gtest.h>

namespace {

// The error number shows up in logLine alone; row has no place for it.
struct ReportCase {
    const char *name;
    QString message;
    int32_t errorNumber;
    QString row;
    QString logLine;
};

} // namespace

TEST(ExceptionReport, RowAndSystemLogLine) {
    const QString time = QStringLiteral("12/31/26 1:22:17 AM UTC");
    // An empty message keeps its separators: the row ends in a tab and the log line has two spaces
    // before "(5)". The smallest int32_t is written as -2147483647 - 1 because 2147483648 does not
    // fit an int.
    const ReportCase cases[] = {
        {"a message and a number", QStringLiteral("disk on fire"), 5,
         time + QStringLiteral("\tVapomon Runtime Exception - Terminated\tdisk on fire"),
         QStringLiteral("Vapomon Runtime Exception - Terminated disk on fire (5)")},
        {"an empty message", QString(), 5, time + QStringLiteral("\tVapomon Runtime Exception - Terminated\t"),
         QStringLiteral("Vapomon Runtime Exception - Terminated  (5)")},
        {"error number 0", QStringLiteral("x"), 0, time + QStringLiteral("\tVapomon Runtime Exception - Terminated\tx"),
         QStringLiteral("Vapomon Runtime Exception - Terminated x (0)")},
        {"a negative number", QStringLiteral("x"), -2147483647 - 1,
         time + QStringLiteral("\tVapomon Runtime Exception - Terminated\tx"),
         QStringLiteral("Vapomon Runtime Exception - Terminated x (-2147483648)")},
        {"TAB, CR and LF in the message", QStringLiteral("a\tb\rc\nd"), 1,
         time + QStringLiteral("\tVapomon Runtime Exception - Terminated\ta b c d"),
         QStringLiteral("Vapomon Runtime Exception - Terminated a b c d (1)")},
    };
    for (const ReportCase &c : cases) {
        EXPECT_EQ(BuildExceptionRow(time, c.message), c.row) << c.name;
        EXPECT_EQ(BuildExceptionLogLine(c.message, c.errorNumber), c.logLine) << c.name;
    }
}
