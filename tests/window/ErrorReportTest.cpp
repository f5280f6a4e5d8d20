// The system log is a real socket at /dev/log in the test's own mount
// namespace: these cases run under add_system_log_tests.
#include "SystemLogCapture.h"
#include "SMTPQueue.h"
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
        *line,
        std::regex(
            R"(<11>\w{3} [ \d]\d \d\d:\d\d:\d\d Vapomon: ZOLM_ERROR_READTIMEOUT: ZOLM read operation timed out)")))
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

TEST_F(WindowTest, ASamplingErrorQueuesItsEmailOnlyWhenAsked) {
    window->AlarmEmailAddress = QStringLiteral("ops@example.org, night@example.org");
    window->AlarmEmailSubject = QStringLiteral("Cellar");
    Plug({"--drop", "1,3"});
    Press(window->StartStop);
    EXPECT_TRUE(globals::gSMTPQueue->Messages.isEmpty());

    window->AlarmErrEnabled = true;
    window->SamplingTimer_Action();
    ASSERT_EQ(globals::gSMTPQueue->Messages.size(), 1);
    const EmailMessage &message = globals::gSMTPQueue->Messages.first().message;
    EXPECT_EQ(message.Recipients,
              (QStringList{QStringLiteral("ops@example.org"), QStringLiteral("night@example.org")}));
    EXPECT_EQ(message.Subject, QStringLiteral("[Vapomon Sampling Error Alarm] Cellar"));
    EXPECT_EQ(message.BodyPlainText,
              QStringLiteral("Sampling Error = 'ZOLM_ERROR_READTIMEOUT: ZOLM read operation timed out'\r\n"));
    EXPECT_EQ(message.Headers,
              (QList<QPair<QString, QString>>{{QStringLiteral("X-Mailer"), QStringLiteral("Vapomon SMTP Service")}}));
}
