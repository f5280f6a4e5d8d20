// The system log is a real socket at /dev/log in the test's own mount
// namespace: these cases run under add_system_log_tests.
#include "SystemLogCapture.h"
#include "WindowFixture.h"

#include <regex>

TEST_F(WindowTest, AReadTimeOutGoesToTheSystemLog) {
    if (std::string reason = SystemLogCapture::unavailableReason(); !reason.empty()) {
        GTEST_SKIP() << reason;
    }
    SystemLogCapture log;
    window->LogErrorsToSyslog = true;
    Plug({"--drop", "1"});
    Press(window->StartStop);

    std::optional<std::string> line = log.nextLine(std::chrono::seconds(5));
    ASSERT_TRUE(line);
    EXPECT_TRUE(std::regex_match(
        *line, std::regex(R"(<11>\w{3} [ \d]\d \d\d:\d\d:\d\d Vapomon: ZOLM_ERROR_READTIMEOUT: ZOLM read operation timed out)")))
        << *line;
    EXPECT_EQ(window->SampleStatus->text(), QStringLiteral("Read operation timed out"));
}

TEST_F(WindowTest, NoSystemLogLineWhenItIsOff) {
    if (std::string reason = SystemLogCapture::unavailableReason(); !reason.empty()) {
        GTEST_SKIP() << reason;
    }
    SystemLogCapture log;
    Plug({"--drop", "1"});
    Press(window->StartStop);
    EXPECT_FALSE(log.nextLine(std::chrono::milliseconds(200)));
}
