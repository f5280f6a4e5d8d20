#include "MailReadiness.h"

#include <gtest/gtest.h>

namespace {

// What the queue held before the rule ran: a server, a login and a port
// that the test servers use, so that every case shows what it kept.
SmtpSettings Before() {
    SmtpSettings settings;
    settings.address = QStringLiteral("old.example.org");
    settings.port = 2525;
    settings.username = QStringLiteral("olduser");
    settings.password = QStringLiteral("oldsecret");
    settings.heloName = QStringLiteral("cellar");
    return settings;
}

struct ReadinessCase {
    const char *name;
    MailServerChoice choice;
    bool goodToGo;
    const char *address;
    const char *username;
    const char *password;
};

void PrintTo(const ReadinessCase &c, std::ostream *out) {
    *out << c.name;
}

class Readiness : public testing::TestWithParam<ReadinessCase> {};

TEST_P(Readiness, DecidesAndChangesOnlyWhatTheRuleNames) {
    const ReadinessCase &c = GetParam();
    const MailReadiness readiness = DecideMailReadiness(c.choice, Before());
    EXPECT_EQ(readiness.goodToGo, c.goodToGo);
    EXPECT_EQ(readiness.smtp.address, QString::fromLatin1(c.address));
    EXPECT_EQ(readiness.smtp.username, QString::fromLatin1(c.username));
    EXPECT_EQ(readiness.smtp.password, QString::fromLatin1(c.password));
    EXPECT_EQ(readiness.smtp.port, 2525);
    EXPECT_EQ(readiness.smtp.heloName, QStringLiteral("cellar"));
}

const QString kServer = QStringLiteral("mail.example.org");
const QString kUser = QStringLiteral("vapomon");
const QString kSecret = QStringLiteral("secret");

INSTANTIATE_TEST_SUITE_P(
    Settings, Readiness,
    testing::Values(
        ReadinessCase{"ServerAlone", {kServer, false, {}, {}}, true, "mail.example.org", "", ""},
        // Switching authentication off forgets the login given before.
        ReadinessCase{
            "ServerWithoutAuthIgnoresALogin", {kServer, false, kUser, kSecret}, true, "mail.example.org", "", ""},
        ReadinessCase{"CompleteLogin", {kServer, true, kUser, kSecret}, true, "mail.example.org", "vapomon", "secret"},
        // The server is taken all the same; the login stays as it was.
        ReadinessCase{"NoPassword", {kServer, true, kUser, {}}, false, "mail.example.org", "olduser", "oldsecret"},
        ReadinessCase{"NoUserName", {kServer, true, {}, kSecret}, false, "mail.example.org", "olduser", "oldsecret"},
        ReadinessCase{"BlanksNameAServer", {QStringLiteral(" "), false, {}, {}}, true, " ", "", ""},
        ReadinessCase{"BlanksAreALogin",
                      {kServer, true, QStringLiteral(" "), QStringLiteral(" ")},
                      true,
                      "mail.example.org",
                      " ",
                      " "},
        // No server: nothing may go, and the address is never cleared.
        ReadinessCase{"NoServer", {{}, false, {}, {}}, false, "old.example.org", "", ""},
        ReadinessCase{
            "NoServerWithLogin", {{}, true, kUser, kSecret}, false, "old.example.org", "olduser", "oldsecret"}),
    [](const testing::TestParamInfo<ReadinessCase> &info) { return std::string(info.param.name); });

} // namespace
