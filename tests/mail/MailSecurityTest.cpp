// Logins go only over TLS that the client has verified.
#include "MailFixture.h"
#include "TestCertificates.h"

using Strings = std::vector<std::string>;

namespace {

std::vector<std::string> TlsServer(const TestCertificates &certificates, std::vector<std::string> more) {
    std::vector<std::string> options{"--tls", certificates.serverCertificate().string(),
                                     certificates.serverKey().string()};
    options.insert(options.end(), more.begin(), more.end());
    return options;
}

} // namespace

TEST_F(MailTest, ALoginGoesOnlyOverVerifiedTls) {
    TestCertificates certificates;
    SmtpTestServer server(TlsServer(certificates, {"--auth", "vapomon:secret"}));
    UseServer(server, QStringLiteral("vapomon"), QStringLiteral("secret"));
    ChangeQueueSettings([&](SmtpSettings &settings) {
        settings.certificateAuthorityFile = QString::fromStdString(certificates.caCertificate().string());
    });
    Queue(QStringLiteral("ops@example.org"), QStringLiteral("over tls"));
    ASSERT_TRUE(SendAndWait());

    EXPECT_EQ(Subjects(server, 1), (Strings{"over tls"}));
    for (const SmtpTestServer::Command &command : server.commands()) {
        if (command.line.rfind("AUTH", 0) == 0 || command.line.rfind("MAIL", 0) == 0) {
            EXPECT_TRUE(command.tls) << command.line;
        }
    }
    ASSERT_FALSE(server.authAttempts().empty());
    EXPECT_TRUE(server.authAttempts().back().accepted);
}

TEST_F(MailTest, ALoginIsNeverSentToAServerWithoutStarttls) {
    auto log = LogCapture();
    SmtpTestServer server({"--auth", "vapomon:secret", "--auth-over-plain-text"});
    UseServer(server, QStringLiteral("vapomon"), QStringLiteral("secret"));
    Queue(QStringLiteral("ops@example.org"), QStringLiteral("kept"));
    ASSERT_TRUE(SendAndWait());
    ASSERT_TRUE(TimerFiresAndWait());

    EXPECT_GE(server.connections(), 1);
    EXPECT_FALSE(SawCommand(server, "AUTH"));
    EXPECT_TRUE(server.authAttempts().empty());
    EXPECT_EQ(Queued(), 1);
    if (log != nullptr) {
        Strings lines = LinesOf(*log);
        ASSERT_EQ(lines.size(), 1u) << "logged once, not at every try";
        EXPECT_EQ(lines[0].rfind("SMTPQueue TLS Error: ", 0), 0u) << lines[0];
    }
}

TEST_F(MailTest, AnUntrustedCertificateKeepsTheMail) {
    TestCertificates certificates;
    SmtpTestServer server(TlsServer(certificates, {}));
    UseServer(server); // no test CA: the system's store does not know it
    Queue(QStringLiteral("ops@example.org"), QStringLiteral("kept"));
    ASSERT_TRUE(SendAndWait());
    EXPECT_EQ(Queued(), 1);
    EXPECT_TRUE(server.messages().empty());
}

TEST_F(MailTest, ARefusedLoginKeepsTheQueueWithOneLine) {
    auto log = LogCapture();
    REQUIRE_SYSTEM_LOG(log);
    TestCertificates certificates;
    SmtpTestServer server(TlsServer(certificates, {"--auth", "vapomon:secret", "--auth-always-fails"}));
    UseServer(server, QStringLiteral("vapomon"), QStringLiteral("wrong"));
    ChangeQueueSettings([&](SmtpSettings &settings) {
        settings.certificateAuthorityFile = QString::fromStdString(certificates.caCertificate().string());
    });
    Queue(QStringLiteral("ops@example.org"), QStringLiteral("one"));
    Queue(QStringLiteral("ops@example.org"), QStringLiteral("two"));
    ASSERT_TRUE(SendAndWait());

    EXPECT_EQ(Queued(), 2);
    Strings lines = LinesOf(*log);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("SMTPQueue Server Error # 535: ", 0), 0u) << lines[0];
    EXPECT_EQ(lines[0].find("wrong"), std::string::npos);
}
