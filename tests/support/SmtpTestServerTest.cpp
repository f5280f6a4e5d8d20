/*
 * Drives a live SmtpTestServer over loopback sockets and checks both what it answers and what it
 * records. The plain-text tests speak SMTP by hand through converse, which leans on nextReply to
 * cut the byte stream into whole replies. A table pairs server options with a scripted dialogue,
 * and one parameterised test runs its rows, while separate tests look at the record and at
 * counters kept across connections. The TLS tests share a fixture that makes certificates first
 * and then starts the server with them, and those that try a delivery use curl as the client.
 */
#include "RunCommand.h"
#include "SmtpTestServer.h"
#include "TestCertificates.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cstdio>
#include <fstream>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

// Bounds each wait for more bytes, not a whole reply. A row that expects kNoReply needs this full
// time, 3 s, to pass.
constexpr int kReplyTimeoutMs = 3000;
// A real SMTP reply begins with three digits, so neither marker can be mistaken for a line the
// server sent.
const std::string kClosed = "<closed>";
const std::string kNoReply = "<no reply>";

// The last line of the server's next reply (the one with a space after the
// code), kClosed when it closes the connection, kNoReply when it stays quiet.
std::string nextReply(int connection, std::string &pending) {
    // Lines already in pending are used up before the socket is read again. The caller keeps
    // pending between calls because one read may bring the end of one reply together with the
    // start of the next.
    for (;;) {
        // With "250-SIZE 33554432\r\n250 HELP\r\n" pending, the first line has '-' at index 3 and
        // is dropped, and the second is returned as "250 HELP". A piece without its CRLF stays in
        // pending until a later read completes it.
        for (size_t end; (end = pending.find("\r\n")) != std::string::npos;) {
            std::string line = pending.substr(0, end);
            pending.erase(0, end + 2);
            // The length test comes first so that index 3 exists; a line too short to have a
            // separator counts as final.
            if (line.size() < 4 || line[3] != '-') {
                return line;
            }
        }
        pollfd waiting{connection, POLLIN, 0};
        // Zero means the time ran out and a negative result that poll failed; both end as
        // kNoReply.
        if (poll(&waiting, 1, kReplyTimeoutMs) <= 0) {
            return kNoReply;
        }
        char chunk[512];
        ssize_t length = read(connection, chunk, sizeof chunk);
        // Zero is an orderly close and a negative length a failed read, such as a reset. An
        // unfinished line still in pending is not returned.
        if (length <= 0) {
            return kClosed;
        }
        pending.append(chunk, static_cast<size_t>(length));
    }
}

// Talks SMTP by hand on one connection: after the greeting, sends each line
// (CRLF added) and gives back the server's reply to each.
std::vector<std::string> converse(std::uint16_t port, const std::vector<std::string> &lines) {
    int connection = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(connection, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
        // Nothing else owns the descriptor, so it has to be closed before the throw.
        close(connection);
        throw std::runtime_error("cannot connect to the SMTP test server");
    }
    std::string pending;
    std::vector<std::string> replies;
    // Any greeting that is not a 220 leaves the lines unsent and the result empty, which cannot
    // equal a dialogue's expected replies.
    if (nextReply(connection, pending).rfind("220 ", 0) == 0) {
        for (const std::string &line : lines) {
            // Only the final CRLF is added, so one entry may itself hold several lines, as
            // kContent does, and still counts as one step with one reply.
            std::string sent = line + "\r\n";
            // Without MSG_NOSIGNAL, writing to a connection the server has closed would raise
            // SIGPIPE and end the whole test program. Here it becomes one kClosed, and the lines
            // after it are not tried, so the result can be shorter than lines.
            if (send(connection, sent.data(), sent.size(), MSG_NOSIGNAL) < 0) {
                replies.push_back(kClosed);
                break;
            }
            // Each reply is awaited before the next line goes out, so replies[i] belongs to
            // lines[i].
            replies.push_back(nextReply(connection, pending));
        }
    }
    close(connection);
    return replies;
}

// One step of a dialogue: what the client sends, without the last CRLF, and the final line of the
// reply expected for it.
struct Exchange {
    std::string send;
    std::string reply;
};

// One row of the table: the options the server starts with, the dialogue held on a single
// connection and the state it must leave. The name becomes part of a GoogleTest name, so it has to
// be unique and made of letters, digits or underscores.
struct Misbehaviour {
    const char *name;
    std::vector<std::string> options;
    std::vector<Exchange> exchanges;
    std::size_t messages; // accepted by the end
};

// Just the last line of a multi-line EHLO reply is compared, so extensions announced before it do
// not affect these tests.
const Exchange kEhlo{"EHLO client.example.org", "250 HELP"};
const Exchange kMail{"MAIL FROM:<alarm@example.org>", "250 OK"};
const Exchange kRcpt{"RCPT TO:<keeper@example.org>", "250 OK"};
const Exchange kData{"DATA", "354 End data with <CR><LF>.<CR><LF>"};
// The lone dot at the end becomes the end-of-data mark once converse adds its CRLF; adding a CRLF
// here as well would send an extra empty line after the message.
const std::string kContent = "Subject: Alarm\r\n\r\nToo warm.\r\n.";

// AUTH PLAIN's answers in base64: AHVzZXIAc2VjcmV0 is "\0user\0secret",
// AHVzZXIAd3Jvbmc= is "\0user\0wrong".
const Misbehaviour kMisbehaviours[] = {
    {"RefusedRecipient",
     {"--refuse-recipient", "gone@example.org"},
     {kEhlo,
      kMail,
      {"RCPT TO:<gone@example.org>", "550 5.1.1 <gone@example.org>: Recipient address rejected: User unknown"},
      kRcpt,
      kData,
      {kContent, "250 OK"}},
     1},
    {"GreylistedRecipient",
     {"--greylist-recipient", "keeper@example.org"},
     {kEhlo,
      kMail,
      {"RCPT TO:<keeper@example.org>",
       "450 4.7.1 <keeper@example.org>: Recipient address rejected: Greylisted, try again later"},
      kRcpt},
     0},
    {"TemporaryFailureAtEndOfData",
     {"--temporary-failure", "1"},
     {kEhlo, kMail, kRcpt, kData, {kContent, "451 4.3.0 Try again later"}, kMail, kRcpt, kData, {kContent, "250 OK"}},
     1},
    {"AuthNeverOverPlainTextByDefault",
     {"--auth", "user:secret"},
     {kEhlo,
      {"AUTH PLAIN AHVzZXIAc2VjcmV0", "538 5.7.11 Encryption required for requested authentication mechanism"},
      {kMail.send, "530 5.7.0 Authentication required"}},
     0},
    {"WrongPassword",
     {"--auth", "user:secret", "--auth-over-plain-text"},
     {kEhlo,
      {"AUTH PLAIN AHVzZXIAd3Jvbmc=", "535 5.7.8 Authentication credentials invalid"},
      {kMail.send, "530 5.7.0 Authentication required"},
      {"AUTH PLAIN AHVzZXIAc2VjcmV0", "235 2.7.0 Authentication successful"},
      kMail},
     0},
    {"AuthAlwaysFails",
     {"--auth", "user:secret", "--auth-always-fails", "--auth-over-plain-text"},
     {kEhlo, {"AUTH PLAIN AHVzZXIAc2VjcmV0", "535 5.7.8 Authentication credentials invalid"}},
     0},
    {"SilentQuit", {"--silent-quit"}, {kEhlo, {"QUIT", kNoReply}}, 0},
    {"RefusedEhlo",
     {"--refuse-ehlo"},
     {{kEhlo.send, "502 5.5.1 EHLO not implemented"}, {"HELO client.example.org", "250 localhost"}, kMail},
     0},
    {"LostReplyAfterData", {"--lose-reply-after-data", "1"}, {kEhlo, kMail, kRcpt, kData, {kContent, kClosed}}, 1},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// Misbehaviour. A failing row is then printed by name instead of as raw bytes.
void PrintTo(const Misbehaviour &misbehaviour, std::ostream *out) {
    *out << misbehaviour.name;
}

class SmtpTestServerMisbehaviour : public ::testing::TestWithParam<Misbehaviour> {};

TEST_P(SmtpTestServerMisbehaviour, AnswersAsAsked) {
    const Misbehaviour &misbehaviour = GetParam();
    SmtpTestServer server(misbehaviour.options);
    // The row is split into two parallel lists so that one comparison covers the number, order and
    // text of the replies.
    std::vector<std::string> lines;
    std::vector<std::string> expected;
    for (const Exchange &exchange : misbehaviour.exchanges) {
        lines.push_back(exchange.send);
        expected.push_back(exchange.reply);
    }
    EXPECT_EQ(converse(server.port(), lines), expected);
    // The count is what the server accepted, whatever the client heard: LostReplyAfterData ends in
    // kClosed and still expects 1, while GreylistedRecipient never gets as far as DATA and expects
    // 0.
    EXPECT_EQ(server.messages().size(), misbehaviour.messages);
}

// The generator names each case after its row, e.g.
// Replies/SmtpTestServerMisbehaviour.AnswersAsAsked/SilentQuit, so a single row can be picked with
// a filter.
INSTANTIATE_TEST_SUITE_P(Replies, SmtpTestServerMisbehaviour, ::testing::ValuesIn(kMisbehaviours),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(SmtpTestServer, RecordsWhatArrived) {
    SmtpTestServer server({"--refuse-recipient", "gone@example.org"});
    // The replies are ignored because this test judges the record alone.
    converse(server.port(),
             {kEhlo.send, kMail.send, kRcpt.send, "RCPT TO:<gone@example.org>", "RCPT TO:<second@example.org>",
              kData.send, "Subject: Alarm\r\n\r\n..starts with a dot\r\nToo warm.\r\n.", "QUIT"});

    ASSERT_TRUE(server.waitForMessages(1, 5s));
    const auto messages = server.messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].from, "alarm@example.org");
    // The refused recipient is left out, and the accepted ones keep the order in which they were
    // given.
    EXPECT_EQ(messages[0].to, (std::vector<std::string>{"keeper@example.org", "second@example.org"}));
    // The client doubled the leading dot, so "..starts" is recorded as ".starts". The dot that
    // ends "Too warm." is not at the start of a line and stays; the lone last dot is the end mark
    // and not part of the data.
    EXPECT_EQ(messages[0].data, "Subject: Alarm\r\n\r\n.starts with a dot\r\nToo warm.\r\n");
    EXPECT_EQ(server.connections(), 1);
    std::vector<std::string> commands;
    for (const auto &command : server.commands()) {
        EXPECT_FALSE(command.tls);
        commands.push_back(command.line);
    }
    // Refused commands are recorded too, but the lines of the message are not commands and must
    // not show up here.
    EXPECT_EQ(commands, (std::vector<std::string>{"EHLO client.example.org", "MAIL FROM:<alarm@example.org>",
                                                  "RCPT TO:<keeper@example.org>", "RCPT TO:<gone@example.org>",
                                                  "RCPT TO:<second@example.org>", "DATA", "QUIT"}));
    // Proving that no second message comes uses up the whole timeout, hence the short one.
    EXPECT_FALSE(server.waitForMessages(2, 100ms));
    EXPECT_TRUE(server.waitForDisconnections(1, 5s));
}

TEST(SmtpTestServer, CountsFailuresAcrossConnections) {
    // Each failure is to happen once in the server's life, not once per connection. The first
    // conversation uses up the drop, the second the temporary failure, and the third gets through.
    SmtpTestServer server({"--drop-in-data", "1", "--temporary-failure", "1"});
    const std::vector<std::string> transaction{kEhlo.send, kMail.send, kRcpt.send, kData.send, kContent};

    EXPECT_EQ(converse(server.port(), transaction).back(), kClosed);
    EXPECT_EQ(converse(server.port(), transaction).back(), "451 4.3.0 Try again later");
    EXPECT_EQ(converse(server.port(), transaction).back(), "250 OK");
    EXPECT_EQ(server.messages().size(), 1u);
    // 500 is SMTP's answer to an unknown command. It would appear if content lines such as "Too
    // warm." were parsed as commands after the drop.
    for (const auto &reply : server.replies()) {
        EXPECT_EQ(reply.line.rfind("500", 0), std::string::npos) << "the dropped data was read as commands";
    }
}

TEST(SmtpTestServer, RecordsAuthWithoutSecrets) {
    SmtpTestServer server({"--auth", "user:secret", "--auth-over-plain-text"});
    EXPECT_EQ(
        converse(server.port(), {kEhlo.send, "AUTH PLAIN AHVzZXIAd3Jvbmc=", "AUTH LOGIN", "dXNlcg==", "c2VjcmV0"}),
        (std::vector<std::string>{kEhlo.reply, "535 5.7.8 Authentication credentials invalid",
                                  "334 VXNlciBOYW1lAA==", "334 UGFzc3dvcmQA", "235 2.7.0 Authentication successful"}));

    // Both attempts were made on one connection, so a failed AUTH must leave it usable for
    // another, and both must be recorded in order.
    const auto attempts = server.authAttempts();
    ASSERT_EQ(attempts.size(), 2u);
    EXPECT_EQ(attempts[0].mechanism, "PLAIN");
    EXPECT_EQ(attempts[0].user, "user");
    EXPECT_FALSE(attempts[0].accepted);
    EXPECT_EQ(attempts[1].mechanism, "LOGIN");
    EXPECT_EQ(attempts[1].user, "user");
    EXPECT_TRUE(attempts[1].accepted);
    std::vector<std::string> commands;
    for (const auto &command : server.commands()) {
        commands.push_back(command.line);
    }
    // The argument of AUTH PLAIN is cut off, and the two lines that answer the 334 prompts of AUTH
    // LOGIN are missing altogether, since they carry credentials.
    EXPECT_EQ(commands, (std::vector<std::string>{kEhlo.send, "AUTH PLAIN", "AUTH LOGIN"}));
}

TEST(SmtpTestServer, FailsToStartOnABadOption) {
    // The error must come out of the constructor, so that a misspelt option cannot leave a test
    // talking to a server with default behaviour.
    EXPECT_THROW(SmtpTestServer({"--no-such-option"}), std::runtime_error);
}

// GoogleTest builds a new fixture for each test, so certificates, server and record are not shared
// between them.
class SmtpTestServerTls : public ::testing::Test {
  protected:
    // curl on its own: it checks the certificate and the STARTTLS dialogue
    // independently of any code of ours.
    CommandResult sendWithCurl(const std::string &host, std::vector<std::string> options) {
        // The process ID keeps test programs running at the same time from overwriting each
        // other's file.
        const std::string message = ::testing::TempDir() + "vapomon-smtp-message-" + std::to_string(getpid()) + ".eml";
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before curl opens it.
        std::ofstream(message) << "Subject: Alarm\r\n\r\nToo warm.\r\n";
        // With --ssl-reqd curl gives up when STARTTLS is not to be had, so a success cannot be a
        // plain-text delivery.
        std::vector<std::string> command{"/usr/bin/curl",
                                         "--silent",
                                         "--show-error",
                                         "--ssl-reqd",
                                         "--mail-from",
                                         "alarm@example.org",
                                         "--mail-rcpt",
                                         "keeper@example.org",
                                         "--upload-file",
                                         message,
                                         "smtp://" + host + ":" + std::to_string(server.port())};
        // The extra options go in right after the program's path, which has to remain the first
        // element.
        command.insert(command.begin() + 1, options.begin(), options.end());
        CommandResult result = runCommand(command);
        std::remove(message.c_str());
        return result;
    }

    // Must be declared before server: members are built in this order and destroyed in reverse, so
    // the files exist when the server is given their paths and outlast it.
    TestCertificates certificates;
    SmtpTestServer server{{"--tls", certificates.serverCertificate(), certificates.serverKey(), "--require-tls",
                           "--auth", "user:secret"}};
};

TEST_F(SmtpTestServerTls, DeliversOverStartTlsToAVerifyingClient) {
    // The certificate names both the address and the host name, and curl has to accept it under
    // either.
    for (const std::string host : {"127.0.0.1", "localhost"}) {
        SCOPED_TRACE(host);
        CommandResult sent = sendWithCurl(host, {"--cacert", certificates.caCertificate(), "--user", "user:secret"});
        EXPECT_EQ(sent.exitCode, 0) << sent.output;
    }

    ASSERT_TRUE(server.waitForMessages(2, 5s));
    EXPECT_EQ(server.connections(), 2);
    EXPECT_TRUE(server.waitForDisconnections(2, 5s));
    EXPECT_FALSE(server.waitForDisconnections(3, 100ms)) << "a STARTTLS connection ends once";
    EXPECT_EQ(server.messages()[0].data, "Subject: Alarm\r\n\r\nToo warm.\r\n");
    for (const auto &command : server.commands()) {
        // EHLO is allowed on both sides because a client repeats it after STARTTLS; other
        // commands, AUTH and MAIL among them, must have come encrypted.
        bool beforeTls = command.line.rfind("EHLO", 0) == 0 || command.line == "STARTTLS";
        if (!beforeTls) {
            EXPECT_TRUE(command.tls) << command.line;
        }
    }
    const auto attempts = server.authAttempts();
    ASSERT_EQ(attempts.size(), 2u);
    EXPECT_TRUE(attempts[0].accepted);
}

TEST_F(SmtpTestServerTls, CertificateIsTrustedOnlyThroughItsAuthority) {
    // This second authority has the same subject name but a key of its own, so the refusal rests
    // on the signature and not on the name.
    TestCertificates stranger;
    CommandResult sent = sendWithCurl("localhost", {"--cacert", stranger.caCertificate(), "--user", "user:secret"});
    EXPECT_EQ(sent.exitCode, 60) << sent.output; // curl's "peer certificate cannot be authenticated"
    EXPECT_TRUE(server.messages().empty());
}

TEST_F(SmtpTestServerTls, RefusesMailBeforeStartTls) {
    EXPECT_EQ(
        converse(server.port(), {kEhlo.send, kMail.send, "STARTTLS"}),
        (std::vector<std::string>{kEhlo.reply, "530 Must issue a STARTTLS command first", "220 Ready to start TLS"}));
    // Guards the index below. The refused MAIL is still recorded, right after EHLO.
    ASSERT_GE(server.commands().size(), 2u);
    EXPECT_EQ(server.commands()[1].line, kMail.send);
}

} // namespace
