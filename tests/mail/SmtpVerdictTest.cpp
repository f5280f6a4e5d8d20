/*
 * Checks how the end of one mail transfer is judged: what becomes of the message, whether the
 * session ends and whether the server's reply is logged. Rows of a table feed one parameterised
 * test, which calls JudgeTransfer directly, without a server. Two plain tests then cover the
 * helpers that read command and reply lines.
 */
#include "SmtpVerdict.h"

#include <gtest/gtest.h>

using Fate = SmtpVerdict::Fate;

// Rows fill this by position: three inputs follow the name, then three expected results. Swapped
// bools still compile, so keep the order when adding a field.
struct VerdictCase {
    const char *name;
    bool transferred;
    std::optional<SmtpReply> lastReply;
    bool tlsFailure;
    Fate fate;
    bool endSession;
    bool logReply;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in VerdictCase's namespace;
// otherwise a failure prints the raw bytes of the struct.
void PrintTo(const VerdictCase &c, std::ostream *out) {
    *out << c.name;
}

class Verdict : public testing::TestWithParam<VerdictCase> {};

TEST_P(Verdict, FollowsTheReplyAndItsCommand) {
    const VerdictCase &c = GetParam();
    SmtpVerdict verdict = JudgeTransfer(c.transferred, c.lastReply, c.tlsFailure);
    EXPECT_EQ(verdict.fate, c.fate);
    EXPECT_EQ(verdict.endSession, c.endSession);
    EXPECT_EQ(verdict.logReply, c.logReply);
    // Derived instead of given a column: StarttlsRefused expects true && !false, which is true.
    EXPECT_EQ(verdict.tlsFailure, c.tlsFailure && !c.transferred);
}

SmtpReply Reply(int code, const char *command) {
    return {code, QStringLiteral("text"), QString::fromLatin1(command)};
}

// The code alone does not decide: 552 drops the message at DATA but keeps it at RCPT, and 554 at
// CONNECT ends the session while at DATA it costs one message. The names become part of the test
// names, so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Replies, Verdict,
    testing::Values(VerdictCase{"Delivered", true, std::nullopt, false, Fate::Delivered, false, false},
                    VerdictCase{"RecipientRefused", false, Reply(550, "RCPT"), false, Fate::Dropped, false, true},
                    VerdictCase{"SenderRefused", false, Reply(553, "MAIL"), false, Fate::Dropped, false, true},
                    VerdictCase{"ContentRefused", false, Reply(554, "DATA"), false, Fate::Dropped, false, true},
                    VerdictCase{"TooBigForGood", false, Reply(552, "DATA"), false, Fate::Dropped, false, true},
                    // Refused for now: this message waits, the others go on.
                    VerdictCase{"SenderForNow", false, Reply(450, "MAIL"), false, Fate::Kept, false, true},
                    VerdictCase{"Greylisted", false, Reply(451, "RCPT"), false, Fate::Kept, false, true},
                    VerdictCase{"TemporaryAtData", false, Reply(452, "DATA"), false, Fate::Kept, false, true},
                    VerdictCase{"MailboxFullAtRcpt", false, Reply(552, "RCPT"), false, Fate::Kept, false, true},
                    // The session's failure: everything waits.
                    VerdictCase{"ServiceClosing", false, Reply(421, "CONNECT"), false, Fate::Kept, true, true},
                    VerdictCase{"ServiceClosingAtRcpt", false, Reply(421, "RCPT"), false, Fate::Kept, true, true},
                    VerdictCase{"LoginRefused", false, Reply(535, "AUTH"), false, Fate::Kept, true, true},
                    VerdictCase{"GreetingRefused", false, Reply(554, "CONNECT"), false, Fate::Kept, true, true},
                    VerdictCase{"LostAfterAGoodReply", false, Reply(354, "DATA"), false, Fate::Kept, true, false},
                    VerdictCase{"NoConnection", false, std::nullopt, false, Fate::Kept, true, false},
                    VerdictCase{"TlsNotOffered", false, std::nullopt, true, Fate::Kept, true, false},
                    VerdictCase{"StarttlsRefused", false, Reply(454, "STARTTLS"), true, Fate::Kept, true, false}),
    [](const testing::TestParamInfo<VerdictCase> &info) { return info.param.name; });

TEST(SmtpLines, CommandsKeepOnlyTheirVerb) {
    EXPECT_EQ(CommandOf("RCPT TO:<a@b>\r\n"), QStringLiteral("RCPT"));
    EXPECT_EQ(CommandOf("mail FROM:<>\r\n"), QStringLiteral("MAIL"));
    // What follows the verb here carries credentials, so none of it may remain.
    EXPECT_EQ(CommandOf("AUTH PLAIN AGFsaWNlAHNlY3JldA==\r\n"), QStringLiteral("AUTH"));
    EXPECT_EQ(CommandOf("QUIT\r\n"), QStringLiteral("QUIT"));
}

TEST(SmtpLines, RepliesGiveTheirCodeAndText) {
    // A hyphen after the code means more lines follow; a space or the line's end closes the reply.
    EXPECT_FALSE(EndsReply("250-PIPELINING\r\n"));
    EXPECT_TRUE(EndsReply("250 SMTPUTF8\r\n"));
    EXPECT_TRUE(EndsReply("221\r\n"));
    EXPECT_EQ(ReplyCodeOf("550 5.1.1 <x@y>: Recipient address rejected\r\n"), 550);
    EXPECT_EQ(ReplyCodeOf("250-PIPELINING\r\n"), 250);
    EXPECT_EQ(ReplyCodeOf("221\r\n"), 221);
    // Anything but exactly three leading digits gives 0, so 5500 is not read as 550.
    EXPECT_EQ(ReplyCodeOf("55"), 0);
    EXPECT_EQ(ReplyCodeOf("abc def"), 0);
    EXPECT_EQ(ReplyCodeOf("5500 x"), 0);
    EXPECT_EQ(ReplyTextOf("550 5.1.1 <x@y>: Recipient address rejected\r\n"),
              QStringLiteral("5.1.1 <x@y>: Recipient address rejected"));
}
