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
    QueueAlarm(QStringLiteral("waiting"));
    globals::gSendMail();
    globals::gMailSenderTimer->Event_Action();
    QTest::qWait(300);
    EXPECT_EQ(server.connections(), 0);
    EXPECT_EQ(Queued(), 1);

    globals::gSMTPNeedAuth = false;
    globals::gApplyMailReadinessRule();
    EXPECT_TRUE(globals::gSMTPGoodToGo);
    ASSERT_TRUE(TimerFiresAndWait());
    EXPECT_EQ(Subjects(server, 1), (Strings{"waiting"}));
}

TEST_F(MailGlueTest, TheRetryTimerFiresEveryMinute) {
    EXPECT_TRUE(globals::gMailSenderTimer->isActive());
    EXPECT_FALSE(globals::gMailSenderTimer->isSingleShot());
    EXPECT_EQ(globals::gMailSenderTimer->interval(), 60000);
    EXPECT_EQ(globals::gMailSenderTimer->timerType(), Qt::PreciseTimer);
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
