// Logins go only over TLS that the client has verified.
#include "QueueFixture.h"
#include "TestCertificates.h"

namespace {

std::vector<std::string> TlsServer(const TestCertificates &certificates, std::vector<std::string> more) {
    std::vector<std::string> options{"--tls", certificates.serverCertificate().string(),
                                     certificates.serverKey().string()};
    // --tls takes the certificate and the key as the two values after it, in that order, so
    // further options may follow the pair but not split it.
    options.insert(options.end(), more.begin(), more.end());
    return options;
}

} // namespace

class SecurityTest : public QueueTest {
  protected:
    // Leaving trusted null keeps the certificate authority file unset, so the system's store
    // decides. The login and the authority go to the queue in one SetSettings call, on top of what
    // SettingsFor supplies.
    void UseServerWithLogin(const SmtpTestServer &server, const QString &password,
                            const TestCertificates *trusted = nullptr) {
        SmtpSettings settings = SettingsFor(server);
        settings.username = QStringLiteral("vapomon");
        settings.password = password;
        if (trusted != nullptr) {
            settings.certificateAuthorityFile = QString::fromStdString(trusted->caCertificate().string());
        }
        queue->SetSettings(settings);
    }
};

TEST_F(SecurityTest, ALoginGoesOnlyOverVerifiedTls) {
    TestCertificates certificates;
    SmtpTestServer server(TlsServer(certificates, {"--auth", "vapomon:secret"}));
    UseServerWithLogin(server, QStringLiteral("secret"), &certificates);
    Queue(QStringLiteral("ops@example.org"), QStringLiteral("over tls"));
    ASSERT_TRUE(SendAndWait());

    EXPECT_EQ(Subjects(server, 1), (Strings{"over tls"}));
    for (const SmtpTestServer::Command &command : server.commands()) {
        // rfind with position 0 tests for a prefix. EHLO and STARTTLS must come before encryption
        // starts, so only AUTH and MAIL are held to TLS.
        if (command.line.rfind("AUTH", 0) == 0 || command.line.rfind("MAIL", 0) == 0) {
            EXPECT_TRUE(command.tls) << command.line;
        }
    }
    // back() needs an entry, and a recorded attempt also shows that the loop above had a login to
    // check.
    ASSERT_FALSE(server.authAttempts().empty());
    EXPECT_TRUE(server.authAttempts().back().accepted);
}

// A server that will not do TLS never gets the login; that is a TLS failure,
// written once, not a server error at every try.
struct NoTls {
    const char *name;
    bool offersTls;
    std::vector<std::string> options;
};

void PrintTo(const NoTls &param, std::ostream *out) {
    *out << param.name;
}

class NoTlsTest : public SecurityTest, public testing::WithParamInterface<NoTls> {};

TEST_P(NoTlsTest, KeepsTheMailAndIsLoggedOnceAsATlsError) {
    auto log = LogCapture();
    REQUIRE_SYSTEM_LOG(log);
    TestCertificates certificates;
    // The server would take the login in plain text, so its absence from the record is the
    // client's own refusal to send it.
    std::vector<std::string> options{"--auth", "vapomon:secret", "--auth-over-plain-text"};
    options.insert(options.end(), GetParam().options.begin(), GetParam().options.end());
    SmtpTestServer server(GetParam().offersTls ? TlsServer(certificates, options) : options);
    UseServerWithLogin(server, QStringLiteral("secret"), &certificates);
    Queue(QStringLiteral("ops@example.org"), QStringLiteral("kept"));
    ASSERT_TRUE(SendAndWait());
    // Second try for the same queued message: it connects again, which the count of two shows, but
    // must not repeat the log line.
    ASSERT_TRUE(SendAndWait());

    EXPECT_EQ(server.connections(), 2);
    EXPECT_FALSE(SawCommand(server, "AUTH"));
    EXPECT_TRUE(server.authAttempts().empty());
    EXPECT_EQ(Queued(), 1);
    Strings lines = LinesOf(*log);
    ASSERT_EQ(lines.size(), 1u) << "logged once, not at every try";
    EXPECT_EQ(lines[0].rfind("SMTPQueue TLS Error: ", 0), 0u) << lines[0];
}

INSTANTIATE_TEST_SUITE_P(Servers, NoTlsTest,
                         testing::Values(NoTls{"StarttlsNotOffered", false, {}},
                                         NoTls{"StarttlsRefused", true, {"--refuse-starttls"}}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(SecurityTest, AnUntrustedCertificateKeepsTheMail) {
    TestCertificates certificates;
    SmtpTestServer server(TlsServer(certificates, {}));
    UseServer(server); // no test CA: the system's store does not know it
    Queue(QStringLiteral("ops@example.org"), QStringLiteral("kept"));
    ASSERT_TRUE(SendAndWait());
    // Even with no login to protect, a certificate that fails verification stops the mail. Compare
    // RecoveredRefusalTest, where a STARTTLS refused by the server does not.
    EXPECT_EQ(Queued(), 1);
    EXPECT_TRUE(server.messages().empty());
}

TEST_F(SecurityTest, ARefusedLoginKeepsTheQueueWithOneLine) {
    auto log = LogCapture();
    REQUIRE_SYSTEM_LOG(log);
    TestCertificates certificates;
    SmtpTestServer server(TlsServer(certificates, {"--auth", "vapomon:secret", "--auth-always-fails"}));
    UseServerWithLogin(server, QStringLiteral("wrong"), &certificates);
    Queue(QStringLiteral("ops@example.org"), QStringLiteral("one"));
    Queue(QStringLiteral("ops@example.org"), QStringLiteral("two"));
    ASSERT_TRUE(SendAndWait());

    // A 535 concerns the session and not a message, so neither message is dropped, unlike after a
    // 550 for a recipient, and two messages give one line.
    EXPECT_EQ(Queued(), 2);
    Strings lines = LinesOf(*log);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("SMTPQueue Server Error # 535: ", 0), 0u) << lines[0];
    EXPECT_EQ(lines[0].find("wrong"), std::string::npos);
}
