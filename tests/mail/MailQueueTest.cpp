/*
 * Runs the mail queue against a scripted SMTP server and compares what the server received with
 * what the queue still holds, what was logged and how many connections were opened. A test starts
 * a server with options for its behaviour, hands the server's settings to the queue, queues
 * messages and runs a session to its end with SendAndWait. What a session leaves behind, in the
 * queue and in the server's record, carries over into the next one, which is how the retry tests
 * work. Parameterized suites run one body over several server behaviours or sender settings.
 */
#include "QueueFixture.h"
#include "TestCertificates.h"

#include <QSysInfo>
#include <QTcpServer>
#include <pwd.h>
#include <unistd.h>

namespace {

// Who mail(1) would say sends a message from this process.
std::string LocalSender() {
    return std::string(getpwuid(geteuid())->pw_name) + "@" + QSysInfo::machineHostName().toStdString();
}

} // namespace

TEST_F(QueueTest, ARefusedRecipientDropsOnlyItsMessageWithOneLogLine) {
    auto log = LogCapture();
    REQUIRE_SYSTEM_LOG(log);
    SmtpTestServer server({"--refuse-recipient", "nobody@example.org"});
    UseServer(server);
    Queue(QStringLiteral("ops@example.org"), QStringLiteral("first"));
    Queue(QStringLiteral("nobody@example.org"), QStringLiteral("second"));
    Queue(QStringLiteral("ops@example.org"), QStringLiteral("third"));

    ASSERT_TRUE(SendAndWait());
    EXPECT_EQ(Subjects(server, 2), (Strings{"first", "third"}));
    // Nothing is left, not even the refused message: a 550 is final, so it is dropped.
    // RefusalForNowTest shows a 4xx reply keeping its message instead.
    EXPECT_EQ(Queued(), 0);
    EXPECT_EQ(LinesOf(*log), (Strings{"SMTPQueue Server Error # 550: 5.1.1 <nobody@example.org>: Recipient address "
                                      "rejected: User unknown"}));
    // libcurl closes the connection after any failed transaction (it has no
    // RSET), so the message after the refused one needs a second connection.
    EXPECT_EQ(server.connections(), 2);
}

// Refusals that libcurl recovers from by itself are not the message's fate:
// the refused recipient is judged by its own 550.
struct RecoveredRefusal {
    const char *name;
    bool tls;
    std::vector<std::string> options;
};

// GoogleTest finds this overload through the parameter's namespace and prints the case by name;
// without it a failure would show the struct as raw bytes.
void PrintTo(const RecoveredRefusal &param, std::ostream *out) {
    *out << param.name;
}

class RecoveredRefusalTest : public QueueTest, public testing::WithParamInterface<RecoveredRefusal> {};

TEST_P(RecoveredRefusalTest, IsNotTakenForTheVerdict) {
    auto log = LogCapture();
    REQUIRE_SYSTEM_LOG(log);
    std::unique_ptr<TestCertificates> certificates;
    std::vector<std::string> options = GetParam().options;
    if (GetParam().tls) {
        certificates = std::make_unique<TestCertificates>();
        options.insert(options.end(),
                       {"--tls", certificates->serverCertificate().string(), certificates->serverKey().string()});
    }
    options.insert(options.end(), {"--refuse-recipient", "nobody@example.org"});
    SmtpTestServer server(options);
    UseServer(server);
    // First, so that it is the one on the fresh connection, after the refusal.
    Queue(QStringLiteral("nobody@example.org"), QStringLiteral("refused"));
    Queue(QStringLiteral("ops@example.org"), QStringLiteral("behind it"));

    ASSERT_TRUE(SendAndWait());
    EXPECT_EQ(Subjects(server, 1), (Strings{"behind it"}));
    EXPECT_EQ(Queued(), 0);
    // One line in all: the refused EHLO or STARTTLS, which came earlier in the same session, is
    // neither logged nor given as the reason for the drop.
    EXPECT_EQ(LinesOf(*log), (Strings{"SMTPQueue Server Error # 550: 5.1.1 <nobody@example.org>: Recipient address "
                                      "rejected: User unknown"}));
}

// The last argument turns each case's name into the test's suffix, so names must be unique and
// free of spaces or punctuation. With no login to protect, a refused STARTTLS does not stop the
// mail; NoTlsTest covers the same refusal with a login.
INSTANTIATE_TEST_SUITE_P(Refusals, RecoveredRefusalTest,
                         testing::Values(RecoveredRefusal{"EhloAnsweredByHelo", false, {"--refuse-ehlo"}},
                                         RecoveredRefusal{"StarttlsRefusedWithoutLogin", true, {"--refuse-starttls"}}),
                         [](const auto &info) { return std::string(info.param.name); });

// A message refused for now waits for the next request; the ones behind it go.
struct RefusalForNow {
    const char *name;
    std::vector<std::string> options;
    std::string logLine;
};

void PrintTo(const RefusalForNow &param, std::ostream *out) {
    *out << param.name;
}

class RefusalForNowTest : public QueueTest, public testing::WithParamInterface<RefusalForNow> {};

TEST_P(RefusalForNowTest, KeepsOnlyThatMessageAndTheOthersGo) {
    auto log = LogCapture();
    REQUIRE_SYSTEM_LOG(log);
    SmtpTestServer server(GetParam().options);
    UseServer(server);
    // The refused message is at the head, so the arrival of the other two shows that a 4xx reply
    // does not hold up the queue.
    Queue(QStringLiteral("later@example.org"), QStringLiteral("refused for now"));
    Queue(QStringLiteral("ops@example.org"), QStringLiteral("second"));
    Queue(QStringLiteral("ops@example.org"), QStringLiteral("third"));

    ASSERT_TRUE(SendAndWait());
    EXPECT_EQ(Subjects(server, 2), (Strings{"second", "third"}));
    ASSERT_EQ(Queued(), 1);
    EXPECT_EQ(queue->Messages.first().message.Subject, QStringLiteral("refused for now"));
    EXPECT_EQ(LinesOf(*log), (Strings{GetParam().logLine}));

    // The server refuses once, so the same message passes at the second request. Its record still
    // holds the first session's messages, hence three subjects with the retried one last.
    ASSERT_TRUE(SendAndWait());
    EXPECT_EQ(Subjects(server, 3), (Strings{"second", "third", "refused for now"}));
    EXPECT_EQ(Queued(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, RefusalForNowTest,
    testing::Values(RefusalForNow{"GreylistedRecipient",
                                  {"--greylist-recipient", "later@example.org"},
                                  "SMTPQueue Server Error # 450: 4.7.1 <later@example.org>: Recipient address "
                                  "rejected: Greylisted, try again later"},
                    RefusalForNow{"EndOfData",
                                  {"--temporary-failure", "1"},
                                  "SMTPQueue Server Error # 451: 4.3.0 Try again later"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(QueueTest, NineMessagesGoInTheirOrderOverOneConnection) {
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

TEST_F(QueueTest, ARequestDuringASessionOpensNoSecondConnection) {
    SmtpTestServer server;
    UseServer(server);
    Queue(QStringLiteral("ops@example.org"), QStringLiteral("first"));
    // Called directly because SendAndWait would return only after the session had ended, and the
    // second message has to be queued while it is open.
    queue->SendMail();
    ASSERT_TRUE(queue->SessionOpen());
    Queue(QStringLiteral("ops@example.org"), QStringLiteral("second"));
    ASSERT_TRUE(SendAndWait());
    EXPECT_EQ(Subjects(server, 2), (Strings{"first", "second"}));
    EXPECT_EQ(server.connections(), 1);
}

TEST_F(QueueTest, AnEmptyQueueMakesNoConnection) {
    SmtpTestServer server;
    UseServer(server);
    // Attached before the empty request, so a session started by it would raise the count below
    // from one to two.
    QSignalSpy sessionsStarted(queue, &SMTPQueue::SessionStarted);
    queue->SendMail();
    EXPECT_FALSE(queue->SessionOpen());
    // The worker takes its work in order: once a later session has ended,
    // anything the empty request had set off would have reached the server.
    Queue(QStringLiteral("ops@example.org"), QStringLiteral("later"));
    ASSERT_TRUE(SendAndWait());
    EXPECT_EQ(sessionsStarted.count(), 1);
    EXPECT_EQ(server.connections(), 1);
    EXPECT_EQ(Subjects(server, 1), (Strings{"later"}));
}

TEST_F(QueueTest, WhileTheServerIsDownEverythingWaitsThenGoesOverOneConnection) {
    // A port nobody listens on: the server is down.
    QTcpServer placeholder;
    ASSERT_TRUE(placeholder.listen(QHostAddress::LocalHost));
    const quint16 port = placeholder.serverPort();
    placeholder.close();
    SmtpSettings settings;
    settings.address = QStringLiteral("127.0.0.1");
    settings.port = port;
    queue->SetSettings(settings);
    for (const char *subject : {"one", "two", "three"}) {
        Queue(QStringLiteral("ops@example.org"), QString::fromLatin1(subject));
    }
    // Succeeds although nothing can be delivered: it waits for the session's end, not for a
    // delivery. A failed connection says nothing about any message, so all three stay queued.
    ASSERT_TRUE(SendAndWait());
    EXPECT_EQ(Queued(), 3);

    // Takes over the port the queue already has, so no new settings are needed. It counts only its
    // own connections, which leaves the earlier failed attempt out.
    SmtpTestServer server({"--port", std::to_string(port)});
    ASSERT_TRUE(SendAndWait());
    EXPECT_EQ(Subjects(server, 3), (Strings{"one", "two", "three"}));
    EXPECT_EQ(server.connections(), 1);
    EXPECT_EQ(Queued(), 0);
}

TEST_F(QueueTest, AConnectionLostInTheDataKeepsTheMessage) {
    SmtpTestServer server({"--drop-in-data", "1"});
    UseServer(server);
    Queue(QStringLiteral("ops@example.org"), QStringLiteral("interrupted"));
    ASSERT_TRUE(SendAndWait());
    // Without a reply to the data the message does not count as sent, so it stays for the second
    // request, where the server no longer drops the connection.
    EXPECT_EQ(Queued(), 1);
    ASSERT_TRUE(SendAndWait());
    EXPECT_EQ(Subjects(server, 1), (Strings{"interrupted"}));
}

TEST_F(QueueTest, ARetryAfterALostReplyIsTheSameMessage) {
    SmtpTestServer server({"--lose-reply-after-data", "1"});
    UseServer(server);
    Queue(QStringLiteral("ops@example.org"), QStringLiteral("twice"));
    ASSERT_TRUE(SendAndWait());
    // The server has taken the message, but to the client a lost reply looks like a lost message,
    // so it is kept and sent again. The price of losing nothing is a duplicate on the server.
    EXPECT_EQ(Queued(), 1);
    ASSERT_TRUE(SendAndWait());

    ASSERT_TRUE(server.waitForMessages(2, std::chrono::seconds(5)));
    const auto messages = server.messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_FALSE(Field(messages[0].data, "Message-Id").empty()) << messages[0].data;
    // The ID has to belong to the queued message and not to the attempt; made afresh for each try,
    // it would differ here.
    EXPECT_EQ(Field(messages[1].data, "Message-Id"), Field(messages[0].data, "Message-Id"))
        << "a receiver could not tell the retry from a new message";
}

// The envelope sender and the From header, whatever the sender setting holds.
struct SenderCase {
    const char *name;
    const char *setting;
    std::string envelope;
    std::string from; // "" for the local user at this host
};

void PrintTo(const SenderCase &param, std::ostream *out) {
    *out << param.name;
}

class SenderTest : public QueueTest, public testing::WithParamInterface<SenderCase> {};

TEST_P(SenderTest, GivesTheEnvelopeAndAFromHeader) {
    SmtpTestServer server;
    UseServer(server);
    Queue(QStringLiteral("ops@example.org"), QStringLiteral("from"), QString::fromUtf8(GetParam().setting));
    ASSERT_TRUE(SendAndWait());
    ASSERT_TRUE(server.waitForMessages(1, std::chrono::seconds(5)));
    const SmtpTestServer::Message message = server.messages().at(0);
    EXPECT_EQ(message.from, GetParam().envelope);
    const std::string from = Field(message.data, "From");
    if (GetParam().from.empty()) {
        EXPECT_EQ(from, LocalSender()) << message.data;
    } else {
        EXPECT_EQ(from, GetParam().from) << message.data;
    }
}

// A list of two addresses is not one mailbox, so it ends like an empty setting: the null
// reverse-path in the envelope and the local user in From.
INSTANTIATE_TEST_SUITE_P(Senders, SenderTest,
                         testing::Values(SenderCase{"Address", "vapomon@example.org", "vapomon@example.org",
                                                    "vapomon@example.org"},
                                         SenderCase{"NameAndAddress", "Cellar Monitor <vapomon@example.org>",
                                                    "vapomon@example.org", "Cellar Monitor <vapomon@example.org>"},
                                         SenderCase{"Empty", "", "<>", ""}, // the null reverse-path
                                         SenderCase{"TwoMailboxes", "a@example.org, b@example.org", "<>", ""}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(QueueTest, LineBreaksInSubjectOrRecipientAddNoHeaderAndNoRecipient) {
    SmtpTestServer server;
    UseServer(server);
    EmailMessage message;
    message.FromAddress = QStringLiteral("vapomon@example.org");
    message.AddRecipient(QStringLiteral("ops@example.org"));
    message.AddRecipient(QStringLiteral("ops@example.org>\r\nRCPT TO:<evil@example.org"));
    message.Subject = QStringLiteral("High\r\nBcc: evil@example.org");
    message.BodyPlainText = QStringLiteral("text\r\n");
    queue->Append(message);
    ASSERT_TRUE(SendAndWait());

    ASSERT_TRUE(server.waitForMessages(1, std::chrono::seconds(5)));
    ASSERT_EQ(server.messages().size(), 1u);
    EXPECT_EQ(server.messages()[0].to, (Strings{"ops@example.org"}));
    for (const SmtpTestServer::Command &command : server.commands()) {
        EXPECT_EQ(command.line.find("evil"), std::string::npos) << command.line;
    }
    const std::string data = server.messages()[0].data;
    // Searches for the line break together with the name, since "Bcc:" may remain as plain text
    // inside the subject; only at the start of a line would it be a header.
    EXPECT_EQ(data.find("\r\nBcc:"), std::string::npos) << data;
}

TEST_F(QueueTest, TheQueueKeepsTheNewestThousand) {
    // The bound is inclusive, so one message more than the limit goes in: with a limit of 1000,
    // numbers 0 to 1000 are 1001 messages, number 0 is discarded and "message 1" comes first.
    for (int i = 0; i <= SMTPQueue::kLimit; i++) {
        Queue(QStringLiteral("ops@example.org"), QStringLiteral("message %1").arg(i));
    }
    EXPECT_EQ(Queued(), SMTPQueue::kLimit);
    EXPECT_EQ(queue->Messages.first().message.Subject, QStringLiteral("message 1"));
}

TEST_F(QueueTest, ASettingCurlRefusesEndsTheSessionAndKeepsTheQueue) {
    SmtpTestServer server({"--auth", "vapomon:secret", "--auth-over-plain-text"});
    SmtpSettings settings = SettingsFor(server);
    settings.username = QStringLiteral("vapomon");
    // Longer than curl takes for any text option (8 MB).
    settings.password = QString(9'000'000, QLatin1Char('x'));
    queue->SetSettings(settings);
    Queue(QStringLiteral("ops@example.org"), QStringLiteral("kept"));

    ASSERT_TRUE(SendAndWait());
    EXPECT_FALSE(queue->SessionOpen());
    EXPECT_EQ(Queued(), 1);
    EXPECT_EQ(server.connections(), 0) << "went on without the password";
}
