#include "SystemLog.h"
#include "SystemLogCapture.h"

#include <chrono>
#include <climits>
#include <gtest/gtest.h>
#include <regex>
#include <string>

using namespace std::chrono_literals;

namespace {

constexpr auto kArrival = 2000ms;

class SystemLogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (std::string reason = SystemLogCapture::unavailableReason(); !reason.empty()) {
            GTEST_SKIP() << "no system log capture: " << reason;
        }
    }
};

} // namespace

TEST_F(SystemLogTest, ErrorLineArrivesWithPriorityTimestampAndIdent) {
    SystemLogCapture log;
    WriteSystemLog(kSystemLogError, "ZOLM_ERROR_READTIMEOUT: ZOLM read operation timed out");

    std::optional<std::string> line = log.nextLine(kArrival);
    ASSERT_TRUE(line) << "nothing reached /dev/log";
    // LOG_USER (8) | LOG_ERR (3); the day of the month is padded with a space.
    const std::regex expected("<11>(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) ( [1-9]|[12][0-9]|3[01]) "
                              "([01][0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9] "
                              "Vapomon: ZOLM_ERROR_READTIMEOUT: ZOLM read operation timed out");
    EXPECT_TRUE(std::regex_match(*line, expected)) << *line;
}

TEST_F(SystemLogTest, TextArrivesLiterallyNeverAsAFormat) {
    SystemLogCapture log;
    for (const char *text : {"%s %n", "100% done %d%%", "Temperatur 23,5 °C"}) {
        SCOPED_TRACE(text);
        WriteSystemLog(kSystemLogError, QString::fromUtf8(text));
        std::optional<std::string> line = log.nextLine(kArrival);
        ASSERT_TRUE(line);
        EXPECT_TRUE(line->ends_with(std::string(" Vapomon: ") + text)) << *line;
    }
}

TEST_F(SystemLogTest, LevelsMapToPrioritiesAndOthersToError) {
    struct Case {
        int level;
        const char *priority;
    };
    const Case cases[] = {
        // Under LOG_USER (8), 1000 to 1007 are LOG_EMERG (0) to LOG_DEBUG (7).
        {1000, "<8>"},
        {1001, "<9>"},
        {1002, "<10>"},
        {1003, "<11>"},
        {1004, "<12>"},
        {1005, "<13>"},
        {1006, "<14>"},
        {1007, "<15>"},
        // Anything else is logged as an error.
        {999, "<11>"},
        {1008, "<11>"},
        {0, "<11>"},
        {-1, "<11>"},
        {INT_MAX, "<11>"},
        {INT_MIN, "<11>"},
    };
    SystemLogCapture log;
    for (const Case &c : cases) {
        std::string text = "level " + std::to_string(c.level);
        SCOPED_TRACE(text);
        WriteSystemLog(c.level, QString::fromStdString(text));
        std::optional<std::string> line = log.nextLine(kArrival);
        ASSERT_TRUE(line);
        EXPECT_TRUE(line->starts_with(c.priority)) << *line;
        EXPECT_TRUE(line->ends_with(" Vapomon: " + text)) << *line;
    }
}

// The program's tests make a capture each; glibc must follow from one to the
// next without ever being told.
TEST_F(SystemLogTest, LinesReachEachCaptureInTurn) {
    {
        SystemLogCapture first;
        WriteSystemLog(kSystemLogError, "to the first");
        std::optional<std::string> line = first.nextLine(kArrival);
        ASSERT_TRUE(line);
        EXPECT_TRUE(line->ends_with(" Vapomon: to the first")) << *line;
    }
    // The first socket is closed: the send fails, glibc reconnects, finds no
    // /dev/log and drops this line; the next one must connect afresh.
    WriteSystemLog(kSystemLogError, "to nobody");
    SystemLogCapture second;
    WriteSystemLog(kSystemLogError, "to the second");
    std::optional<std::string> line = second.nextLine(kArrival);
    ASSERT_TRUE(line);
    EXPECT_TRUE(line->ends_with(" Vapomon: to the second")) << *line;
    EXPECT_EQ(second.nextLine(100ms), std::nullopt);
}
