// The sampling-error e-mail against a real SMTP server on loopback.
#include "SMTPQueue.h"
#include "SmtpTestServer.h"
#include "WindowFixture.h"

// A failed sample asks for its e-mail to be sent at once, not at the mail
// timer's next minute.
TEST_F(WindowTest, ASamplingErrorsEmailIsSentAtOnce) {
    SmtpTestServer server;
    UseMailServer(server.port());
    ASSERT_TRUE(globals::gSMTPGoodToGo);
    window->AlarmErrEnabled = true;
    window->AlarmEmailAddress = QStringLiteral("ops@example.org");
    window->AlarmEmailSubject = QStringLiteral("Cellar");

    Plug({"--drop", "1"});
    Press(window->StartStop);
    ASSERT_EQ(window->LastSampleStatusResult, ZOLM_ERROR_READTIMEOUT);
    ASSERT_TRUE(RunUntil([&server] { return !server.messages().empty(); }, 10000));
    const std::vector<SmtpTestServer::Message> messages = server.messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].to, std::vector<std::string>{"ops@example.org"});
    EXPECT_NE(messages[0].data.find("Subject: [Vapomon Sampling Error Alarm] Cellar"), std::string::npos);
}
