#include "MailSenderThread.h"
#include "MailSenderTimer.h"
#include "QueueFixture.h"
#include "SamplingErrorEmail.h"
#include "globals.h"

// The module's mail objects, as the program makes them at start.
class MailGlueTest : public QueueTest {
  protected:
    void SetUp() override {
        globals::ResetSettings();
        globals::gCreateOwnedObjects();
        Watch(globals::gSMTPQueue.get());
    }

    void TearDown() override {
        sessionsEnded.reset();
        globals::gReleaseOwnedObjects();
    }

    // The mail settings of the Preferences, complete, for server.
    static void UseServerSettings(const SmtpTestServer &server) {
        globals::gSMTPServer = QStringLiteral("127.0.0.1");
        globals::gMailSenderAddress = QStringLiteral("vapomon@example.org");
        ToServerPort(server);
        globals::gApplyMailReadinessRule();
    }

    // The rule never sets the port; the tests' servers are not on 25.
    static void ToServerPort(const SmtpTestServer &server) {
        SmtpSettings settings = globals::gSMTPQueue->Settings();
        settings.port = server.port();
        globals::gSMTPQueue->SetSettings(settings);
    }

    static void QueueAlarm(const QString &subject) {
        EmailMessage message;
        message.AddRecipient(QStringLiteral("ops@example.org"));
        message.Subject = subject;
        message.BodyPlainText = QStringLiteral("Temperature above alarm point\r\n");
        globals::gQueueEmailMessage(message);
    }

    bool TimerFiresAndWait() {
        return WaitForSessionEnd([] { globals::gMailSenderTimer->Event_Action(); });
    }

    // The mail thread's body runs from the main loop, in the order it was
    // asked for: true once the bodies asked for so far have all run.
    static bool WaitForTheMailThread() {
        bool caughtUp = false;
        QMetaObject::invokeMethod(
            globals::gMailSenderThread.get(), [&caughtUp] { caughtUp = true; }, Qt::QueuedConnection);
        return QTest::qWaitFor([&caughtUp] { return caughtUp; }, 5000);
    }
};

TEST_F(MailGlueTest, QueueingStampsTheSenderAndTheMailerOnceAndForAll) {
    SmtpTestServer server;
    UseServerSettings(server);
    globals::gQueueEmailMessage(
        BuildSamplingErrorEmail(QStringLiteral(" ops@example.org , night@example.org"), QStringLiteral("Cellar"),
                                QStringLiteral("ZOLM_ERROR_READTIMEOUT: ZOLM read operation timed out")));
    // A sender changed after queueing is for the next messages only.
    globals::gMailSenderAddress = QStringLiteral("other@example.org");
    ASSERT_TRUE(WaitForSessionEnd([] { globals::gSendMail(); }));

    ASSERT_TRUE(server.waitForMessages(1, std::chrono::seconds(5)));
    const SmtpTestServer::Message message = server.messages().at(0);
    EXPECT_EQ(message.from, "vapomon@example.org");
    EXPECT_EQ(message.to, (Strings{"ops@example.org", "night@example.org"}));
    EXPECT_EQ(Field(message.data, "X-Mailer"), "Vapomon SMTP Service");
    EXPECT_EQ(Field(message.data, "Subject"), "[Vapomon Sampling Error Alarm] Cellar");
    EXPECT_NE(message.data.find("\r\n\r\nSampling Error = 'ZOLM_ERROR_READTIMEOUT: ZOLM read operation timed "
                                "out'\r\n"),
              std::string::npos)
        << message.data;
}

TEST_F(MailGlueTest, IncompleteSettingsSendNothingUntilTheRuleCompletesThem) {
    SmtpTestServer server;
    globals::gSMTPServer = QStringLiteral("127.0.0.1");
    globals::gSMTPNeedAuth = true; // but no user name or password
    globals::gApplyMailReadinessRule();
    ToServerPort(server);
    EXPECT_FALSE(globals::gSMTPGoodToGo);
    EXPECT_EQ(globals::gSMTPQueue->Settings().address, QStringLiteral("127.0.0.1"));
    QSignalSpy sessionsStarted(globals::gSMTPQueue.get(), &SMTPQueue::SessionStarted);
    QueueAlarm(QStringLiteral("waiting"));
    globals::gSendMail();
    globals::gMailSenderTimer->Event_Action();
    ASSERT_TRUE(WaitForTheMailThread());
    EXPECT_EQ(sessionsStarted.count(), 0);
    EXPECT_EQ(Queued(), 1);

    globals::gSMTPNeedAuth = false;
    globals::gApplyMailReadinessRule();
    EXPECT_TRUE(globals::gSMTPGoodToGo);
    ASSERT_TRUE(TimerFiresAndWait());
    EXPECT_EQ(Subjects(server, 1), (Strings{"waiting"}));
    EXPECT_EQ(server.connections(), 1) << "none before the settings were complete";
}

TEST_F(MailGlueTest, TheRetryTimerIsAPreciseRepeatingMinute) {
    EXPECT_TRUE(globals::gMailSenderTimer->isActive());
    EXPECT_FALSE(globals::gMailSenderTimer->isSingleShot());
    EXPECT_EQ(globals::gMailSenderTimer->interval(), 60000);
    EXPECT_EQ(globals::gMailSenderTimer->timerType(), Qt::PreciseTimer);
}

// The timer's own tick asks for the send: here it comes after 10 ms, not a minute.
TEST_F(MailGlueTest, TheRetryTimersTickSendsWhatWaits) {
    SmtpTestServer server;
    UseServerSettings(server);
    QueueAlarm(QStringLiteral("retried"));
    ASSERT_TRUE(WaitForSessionEnd([] { globals::gMailSenderTimer->start(10); }));
    EXPECT_EQ(Subjects(server, 1), (Strings{"retried"}));
}

TEST_F(MailGlueTest, TheMailFlagCoversTheWholeSession) {
    // The server says nothing at first: the session stays open meanwhile.
    SmtpTestServer server({"--stall-at", "greeting", "--stall-seconds", "1"});
    UseServerSettings(server);
    QueueAlarm(QStringLiteral("slow"));
    EXPECT_FALSE(globals::gMailThreadRunning);
    globals::gSendMail();
    ASSERT_TRUE(QTest::qWaitFor([] { return globals::gSMTPQueue->SessionOpen(); }, 5000));
    EXPECT_TRUE(globals::gMailThreadRunning);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sessionsEnded->isEmpty(); }, 20000));
    EXPECT_FALSE(globals::gMailThreadRunning);
    EXPECT_EQ(Subjects(server, 1), (Strings{"slow"}));
}
