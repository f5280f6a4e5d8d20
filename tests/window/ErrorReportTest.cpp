// The system log is a real socket at /dev/log in the test's own mount
// namespace: these cases run under add_system_log_tests.
#include "SystemLogCapture.h"
#include "SMTPQueue.h"
#include "WindowFixture.h"

#include <QTemporaryDir>
#include <regex>

// The priority <11> is facility 1 (user) times 8 plus severity 3 (error). The pattern allows a
// blank in the day's first place, since syslog pads days below 10 that way. The log line carries
// the status's name and long text, the label its short one.
TEST_F(WindowTest, AReadTimeOutGoesToTheSystemLog) {
    if (std::string reason = SystemLogCapture::unavailableReason(); !reason.empty()) {
        GTEST_SKIP() << reason;
    }
    // Created before sampling starts, so that the line has a socket to arrive at.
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
    // That nothing arrives can only be shown by waiting, so a passing run spends these 200 ms.
    EXPECT_FALSE(log.nextLine(std::chrono::milliseconds(200)));
}

TEST_F(WindowTest, ASamplingErrorQueuesItsEmailOnlyWhenAsked) {
    window->AlarmEmailAddress = QStringLiteral("ops@example.org, night@example.org");
    window->AlarmEmailSubject = QStringLiteral("Cellar");
    // Both samples fail: the first at its first request, which ends it, and the second, made of
    // requests 2 and 3, at its last one. The first runs with AlarmErrEnabled off and must queue
    // nothing.
    Plug({"--drop", "1,3"});
    Press(window->StartStop);
    EXPECT_TRUE(globals::gSMTPQueue->Messages.isEmpty());

    window->AlarmErrEnabled = true;
    window->SamplingTimer_Action();
    // Has to stop the test on an empty queue, because first() below needs an element.
    ASSERT_EQ(globals::gSMTPQueue->Messages.size(), 1);
    const EmailMessage &message = globals::gSMTPQueue->Messages.first().message;
    // The one address setting is split at its comma, and the blank after the comma is dropped.
    EXPECT_EQ(message.Recipients,
              (QStringList{QStringLiteral("ops@example.org"), QStringLiteral("night@example.org")}));
    EXPECT_EQ(message.Subject, QStringLiteral("[Vapomon Sampling Error Alarm] Cellar"));
    EXPECT_EQ(message.BodyPlainText,
              QStringLiteral("Sampling Error = 'ZOLM_ERROR_READTIMEOUT: ZOLM read operation timed out'\r\n"));
    EXPECT_EQ(message.Headers,
              (QList<QPair<QString, QString>>{{QStringLiteral("X-Mailer"), QStringLiteral("Vapomon SMTP Service")}}));
}

// /dev/full is the Linux device on which each write fails with "no space left". The samples go in
// turn: a failure with system logging off, not said; a failure with it on, said; another, not
// said; a success in a real file; a failure again, said a second time.
TEST_F(WindowTest, AFailedDataLogWriteIsSaidOnceUntilAWriteSucceeds) {
    if (std::string reason = SystemLogCapture::unavailableReason(); !reason.empty()) {
        GTEST_SKIP() << reason;
    }
    SystemLogCapture log;
    QTemporaryDir directory;
    auto logTo = [this](const QString &path) {
        window->LogFileOutputStream = std::make_unique<TextOutputStream>(path, TextOutputStream::Mode::Append);
    };
    const std::string said = " Vapomon: Vapomon could not write to the data log /dev/full: No space left on device";
    window->LogDataToFile = true;
    logTo(QStringLiteral("/dev/full"));
    Plug();
    Press(window->StartStop);
    EXPECT_FALSE(log.nextLine(std::chrono::milliseconds(200)));

    // Not said while system logging was off: the next failure is the first.
    window->LogErrorsToSyslog = true;
    window->SamplingTimer_Action();
    std::optional<std::string> line = log.nextLine(std::chrono::seconds(5));
    ASSERT_TRUE(line);
    EXPECT_TRUE(line->ends_with(said)) << *line;
    // A repeat of the failure just reported, with no success in between, so it stays silent.
    window->SamplingTimer_Action();
    EXPECT_FALSE(log.nextLine(std::chrono::milliseconds(200)));

    logTo(directory.filePath(QStringLiteral("ZOLMLog.txt")));
    // This one good write is what makes the next failure worth a line again.
    window->SamplingTimer_Action();
    logTo(QStringLiteral("/dev/full"));
    window->SamplingTimer_Action();
    line = log.nextLine(std::chrono::seconds(5));
    ASSERT_TRUE(line);
    EXPECT_TRUE(line->ends_with(said)) << *line;
}

// One failed sample gives two lines: the error itself, and then the failure to write its row.
// LogDataToFile is not set here, so the write that fails is that of the error row.
TEST_F(WindowTest, AFailedErrorRowIsSaidAfterTheSamplingError) {
    if (std::string reason = SystemLogCapture::unavailableReason(); !reason.empty()) {
        GTEST_SKIP() << reason;
    }
    SystemLogCapture log;
    window->LogErrorsToSyslog = true;
    window->LogErrorsToDataFile = true;
    window->LogFileOutputStream =
        std::make_unique<TextOutputStream>(QStringLiteral("/dev/full"), TextOutputStream::Mode::Append);
    Plug({"--drop", "1"});
    Press(window->StartStop);

    // nextLine takes one line at a time, so the loop checks the order as well as the texts.
    for (const char *text : {" Vapomon: ZOLM_ERROR_READTIMEOUT: ZOLM read operation timed out",
                             " Vapomon: Vapomon could not write to the data log /dev/full: No space left on device"}) {
        std::optional<std::string> line = log.nextLine(std::chrono::seconds(5));
        ASSERT_TRUE(line) << text;
        EXPECT_TRUE(line->ends_with(text)) << *line;
    }
}
