#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

// A real SMTP server (smtp-test-server.py, on Debian's aiosmtpd) listening on
// 127.0.0.1 at a port of its own, ready when the constructor returns and
// stopped when this is destroyed. The options are the script's: refusing
// recipients, failing for a while, requiring AUTH or STARTTLS, dropping the
// connection and so on (see its --help).
//
// Everything it saw is read back from its record file at each call, so a
// test may look while a client is still talking to it.
class SmtpTestServer {
  public:
    struct Command {
        std::string line; // e.g. "MAIL FROM:<a@example.org>", "AUTH PLAIN" (never credentials)
        bool tls = false; // sent after STARTTLS
    };
    struct Reply {
        std::string line; // one line as sent, e.g. "250-SIZE 33554432", "221 Bye"
        bool tls = false;
    };
    struct AuthAttempt {
        std::string mechanism; // "PLAIN" or "LOGIN"
        std::string user;
        bool accepted = false;
    };
    struct Message {
        std::string from;
        std::vector<std::string> to; // the recipients the server accepted
        std::string data;            // as sent, dot-stuffing undone, CRLF kept
    };

    explicit SmtpTestServer(const std::vector<std::string> &options = {});
    ~SmtpTestServer();
    SmtpTestServer(const SmtpTestServer &) = delete;
    SmtpTestServer &operator=(const SmtpTestServer &) = delete;

    std::uint16_t port() const { return port_; }

    int connections() const;
    std::vector<Command> commands() const;
    std::vector<Reply> replies() const;
    std::vector<AuthAttempt> authAttempts() const;
    std::vector<Message> messages() const;
    // Where the server stopped talking, as asked by --stall-at or
    // --garbage-at-mail: "greeting", "mail", "data-end".
    std::vector<std::string> stalls() const;

    // Waits until at least count messages were accepted; false if not in time.
    bool waitForMessages(std::size_t count, std::chrono::milliseconds timeout) const;
    // Waits until the server has closed at least count connections (after
    // which nothing more arrives on them); false if not in time.
    bool waitForDisconnections(std::size_t count, std::chrono::milliseconds timeout) const;

  private:
    static bool waitUntil(const std::function<bool()> &done, std::chrono::milliseconds timeout);

    std::filesystem::path record() const { return directory_ / "record.jsonl"; }

    std::filesystem::path directory_;
    pid_t pid_ = -1;
    std::uint16_t port_ = 0;
};
