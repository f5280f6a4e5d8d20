#include "MailFixture.h"
#include "SamplingErrorEmail.h"
#include "TestCertificates.h"

#include <QTcpServer>

using Strings = std::vector<std::string>;

TEST_F(MailTest, ARefusedRecipientDropsOnlyItsMessageWithOneLogLine) {
    auto log = LogCapture();
    REQUIRE_SYSTEM_LOG(log);
    SmtpTestServer server({"--refuse-recipient", "nobody@example.org"});
    UseServer(server);
    Queue(QStringLiteral("ops@example.org"), QStringLiteral("first"));
    Queue(QStringLiteral("nobody@example.org"), QStringLiteral("second"));
    Queue(QStringLiteral("ops@example.org"), QStringLiteral("third"));

    ASSERT_TRUE(SendAndWait());
    EXPECT_EQ(Subjects(server, 2), (Strings{"first", "third"}));
    EXPECT_EQ(Queued(), 0);
    EXPECT_EQ(LinesOf(*log), (Strings{"SMTPQueue Server Error # 550: 5.1.1 <nobody@example.org>: Recipient address "
                                      "rejected: User unknown"}));
}

TEST_F(MailTest, NineMessagesGoInTheirOrderOverOneConnection) {
    SmtpTestServer server;
    UseServer(server);
    Strings expected;
    for (int i = 1; i <= 9; i++) {
        Queue(QStringLiteral("ops@example.org"), QStringLiteral("alarm %1").arg(i));
        expected.push_back("alarm " + std::to_string(i));
    }
    ASSERT_TRUE(SendAndWait());
    EXPECT_EQ(Subjects(server, expected.size()), expected);
    EXPECT_EQ(server.connections(), 1);
}

TEST_F(MailTest, ARequestDuringASessionOpensNoSecondConnection) {
    SmtpTestServer server;
    UseServer(server);
    Queue(QStringLiteral("ops@example.org"), QStringLiteral("first"));
    globals::gSendMail();
    ASSERT_TRUE(QTest::qWaitFor([] { return globals::gSMTPQueue->SessionOpen(); }, 5000));
    Queue(QStringLiteral("ops@example.org"), QStringLiteral("second"));
    ASSERT_TRUE(SendAndWait());
    EXPECT_EQ(Subjects(server, 2), (Strings{"first", "second"}));
    EXPECT_EQ(server.connections(), 1);
}

TEST_F(MailTest, AnEmptyQueueMakesNoConnection) {
    SmtpTestServer server;
    UseServer(server);
    globals::gSendMail();
    globals::gMailSenderTimer->Event_Action();
    QTest::qWait(200);
    EXPECT_EQ(server.connections(), 0);
}

TEST_F(MailTest, WhileTheServerIsDownEverythingWaitsThenGoesAtTheNextFiring) {
    // A port nobody listens on: the server is down.
    QTcpServer placeholder;
    ASSERT_TRUE(placeholder.listen(QHostAddress::LocalHost));
    const quint16 port = placeholder.serverPort();
    placeholder.close();
    globals::gSMTPServer = QStringLiteral("127.0.0.1");
    globals::gApplyMailReadinessRule();
    ChangeQueueSettings([&](SmtpSettings &settings) { settings.port = port; });
    for (const char *subject : {"one", "two", "three"}) {
        Queue(QStringLiteral("ops@example.org"), QString::fromLatin1(subject));
    }
    ASSERT_TRUE(SendAndWait());
    EXPECT_EQ(Queued(), 3);

    SmtpTestServer server({"--port", std::to_string(port)});
    ASSERT_TRUE(TimerFiresAndWait());
    EXPECT_EQ(Subjects(server, 3), (Strings{"one", "two", "three"}));
    EXPECT_EQ(server.connections(), 1);
    EXPECT_EQ(Queued(), 0);
}

TEST_F(MailTest, ATemporaryRefusalKeepsTheMessageForTheRetry) {
    auto log = LogCapture();
    REQUIRE_SYSTEM_LOG(log);
    SmtpTestServer server({"--temporary-failure", "1"});
    UseServer(server);
    Queue(QStringLiteral("ops@example.org"), QStringLiteral("greylisted"));
    ASSERT_TRUE(SendAndWait());
    EXPECT_EQ(Queued(), 1);
    EXPECT_EQ(LinesOf(*log), (Strings{"SMTPQueue Server Error # 451: 4.3.0 Try again later"}));

    ASSERT_TRUE(TimerFiresAndWait());
    EXPECT_EQ(Subjects(server, 1), (Strings{"greylisted"}));
    EXPECT_EQ(Queued(), 0);
}

TEST_F(MailTest, AConnectionLostInTheDataKeepsTheMessage) {
    SmtpTestServer server({"--drop-in-data", "1"});
    UseServer(server);
    Queue(QStringLiteral("ops@example.org"), QStringLiteral("interrupted"));
    ASSERT_TRUE(SendAndWait());
    EXPECT_EQ(Queued(), 1);
    ASSERT_TRUE(TimerFiresAndWait());
    EXPECT_EQ(Subjects(server, 1), (Strings{"interrupted"}));
}

TEST_F(MailTest, IncompleteSettingsSendNothingUntilTheRuleCompletesThem) {
    SmtpTestServer server;
    globals::gSMTPServer = QStringLiteral("127.0.0.1");
    globals::gSMTPNeedAuth = true; // but no user name or password
    globals::gApplyMailReadinessRule();
    ChangeQueueSettings([&](SmtpSettings &settings) { settings.port = server.port(); });
    EXPECT_FALSE(globals::gSMTPGoodToGo);
    Queue(QStringLiteral("ops@example.org"), QStringLiteral("waiting"));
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

TEST_F(MailTest, AnEmptySenderIsSent) {
    SmtpTestServer server;
    UseServer(server);
    globals::gMailSenderAddress.clear();
    Queue(QStringLiteral("ops@example.org"), QStringLiteral("anonymous"));
    ASSERT_TRUE(SendAndWait());
    ASSERT_TRUE(server.waitForMessages(1, std::chrono::seconds(5)));
    ASSERT_EQ(server.messages().size(), 1u);
    EXPECT_EQ(server.messages()[0].from, "<>"); // the null reverse-path
}

TEST_F(MailTest, TheSamplingErrorEmailArrivesAsWritten) {
    SmtpTestServer server;
    UseServer(server);
    globals::gQueueEmailMessage(
        BuildSamplingErrorEmail(QStringLiteral(" ops@example.org , night@example.org"), QStringLiteral("Cellar"),
                                QStringLiteral("ZOLM_ERROR_READTIMEOUT: ZOLM read operation timed out")));
    ASSERT_TRUE(SendAndWait());
    ASSERT_TRUE(server.waitForMessages(1, std::chrono::seconds(5)));
    ASSERT_EQ(server.messages().size(), 1u);
    const SmtpTestServer::Message message = server.messages()[0];
    EXPECT_EQ(message.from, "vapomon@example.org");
    EXPECT_EQ(message.to, (Strings{"ops@example.org", "night@example.org"}));
    EXPECT_NE(message.data.find("\r\nX-Mailer: Vapomon SMTP Service\r\n"), std::string::npos) << message.data;
    EXPECT_EQ(Subjects(server, 1), (Strings{"[Vapomon Sampling Error Alarm] Cellar"}));
    EXPECT_NE(message.data.find("\r\n\r\nSampling Error = 'ZOLM_ERROR_READTIMEOUT: ZOLM read operation timed "
                                "out'\r\n"),
              std::string::npos)
        << message.data;
}

TEST_F(MailTest, LineBreaksInSubjectOrRecipientAddNoHeaderAndNoRecipient) {
    SmtpTestServer server;
    UseServer(server);
    EmailMessage message;
    message.AddRecipient(QStringLiteral("ops@example.org"));
    message.AddRecipient(QStringLiteral("ops@example.org>\r\nRCPT TO:<evil@example.org"));
    message.Subject = QStringLiteral("High\r\nBcc: evil@example.org");
    message.BodyPlainText = QStringLiteral("text\r\n");
    globals::gQueueEmailMessage(message);
    ASSERT_TRUE(SendAndWait());

    ASSERT_EQ(server.messages().size(), 1u);
    EXPECT_EQ(server.messages()[0].to, (Strings{"ops@example.org"}));
    for (const SmtpTestServer::Command &command : server.commands()) {
        EXPECT_EQ(command.line.find("evil"), std::string::npos) << command.line;
    }
    const std::string data = server.messages()[0].data;
    EXPECT_EQ(data.find("\r\nBcc:"), std::string::npos) << data;
}

TEST_F(MailTest, TheQueueKeepsTheNewestThousand) {
    for (int i = 0; i <= SMTPQueue::kLimit; i++) {
        Queue(QStringLiteral("ops@example.org"), QStringLiteral("message %1").arg(i));
    }
    EXPECT_EQ(Queued(), SMTPQueue::kLimit);
    EXPECT_EQ(globals::gSMTPQueue->Messages.first().message.Subject, QStringLiteral("message 1"));
}

TEST_F(MailTest, SwitchingAuthenticationOffForgetsTheCredentials) {
    globals::gSMTPServer = QStringLiteral("mail.example.org");
    globals::gSMTPNeedAuth = true;
    globals::gSMTPServerUsername = QStringLiteral("vapomon");
    globals::gSMTPServerPassword = QStringLiteral("secret");
    globals::gApplyMailReadinessRule();
    EXPECT_EQ(globals::gSMTPQueue->Settings().username, QStringLiteral("vapomon"));
    globals::gSMTPNeedAuth = false;
    globals::gApplyMailReadinessRule();
    EXPECT_TRUE(globals::gSMTPQueue->Settings().username.isEmpty());
    EXPECT_TRUE(globals::gSMTPQueue->Settings().password.isEmpty());
    EXPECT_TRUE(globals::gSMTPGoodToGo);
}

TEST_F(MailTest, QuittingDuringASessionEndsItCleanly) {
    SmtpTestServer server({"--silent-quit"});
    UseServer(server);
    Queue(QStringLiteral("ops@example.org"), QStringLiteral("last words"));
    globals::gSendMail();
    ASSERT_TRUE(QTest::qWaitFor([] { return globals::gSMTPQueue->SessionOpen(); }, 5000));
    ASSERT_TRUE(server.waitForMessages(1, std::chrono::seconds(5)));

    // The worker says goodbye and is joined; the curl handles go with it.
    sessionsEnded.reset();
    globals::gReleaseOwnedObjects();
    EXPECT_EQ(globals::gSMTPQueue, nullptr);
    EXPECT_TRUE(SawCommand(server, "QUIT"));
}
