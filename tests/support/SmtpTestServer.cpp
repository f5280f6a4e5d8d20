/*
 * Runs a Python SMTP server as a child process and reports what it saw. The server prints its port
 * once through the pipe, then appends one JSON object per line to a record file. Each query reads
 * that file afresh and picks out one kind of event, so nothing is cached and a later call may
 * return more. The waiting methods repeat such a query until it is satisfied or time runs out.
 */
#include "SmtpTestServer.h"

#include "ChildProcess.h"

#include <QByteArray>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr std::chrono::seconds kReadyTimeout{20};
constexpr std::chrono::milliseconds kPollInterval{20};

// Reads the server's output until its "ready PORT" line; 0 when it ends or
// stays silent first.
std::uint16_t awaitPort(int output) {
    // One deadline covers the whole wait, so output that trickles in without a newline cannot
    // extend it.
    const auto deadline = std::chrono::steady_clock::now() + kReadyTimeout;
    std::string seen;
    char chunk[64];
    while (seen.find('\n') == std::string::npos) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd pending{output, POLLIN, 0};
        if (left.count() <= 0 || poll(&pending, 1, static_cast<int>(left.count())) <= 0) {
            return 0;
        }
        ssize_t length = read(output, chunk, sizeof chunk);
        if (length <= 0) {
            return 0;
        }
        seen.append(chunk, static_cast<size_t>(length));
    }
    // A match is accepted only at position 0, so any other first line, such as an error text,
    // counts as failure.
    if (seen.rfind("ready ", 0) != 0) {
        return 0;
    }
    // Skips the six characters of "ready " and stops at the first non-digit: "ready 2525\n" gives
    // 2525. Text without digits gives 0, which the constructor also takes as failure.
    return static_cast<std::uint16_t>(std::strtoul(seen.c_str() + 6, nullptr, 10));
}

// The record's events of one kind, in order; a last line still being written
// has no newline yet and waits for the next read.
std::vector<QJsonObject> events(const std::filesystem::path &record, const QString &kind) {
    QFile file(QString::fromStdString(record.string()));
    // A record that cannot be opened, for instance because it does not exist yet, counts as having
    // no events.
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    std::vector<QJsonObject> found;
    const QByteArray contents = file.readAll();
    qsizetype start = 0;
    // Each round takes the bytes between start and the next newline. With "A\nB\nC" it handles A
    // and B; no newline follows C, so indexOf returns -1 and the loop ends.
    for (qsizetype end = contents.indexOf('\n'); end >= 0; start = end + 1, end = contents.indexOf('\n', start)) {
        // A line that is not valid JSON becomes an empty object, whose kind is the empty text, so
        // it matches none of the kinds asked for here.
        QJsonObject event = QJsonDocument::fromJson(contents.mid(start, end - start)).object();
        if (event.value("event").toString() == kind) {
            found.push_back(event);
        }
    }
    return found;
}

// A missing key or a value that is not a string gives an empty text rather than an error.
std::string text(const QJsonObject &event, const char *key) {
    return event.value(key).toString().toStdString();
}

} // namespace

SmtpTestServer::SmtpTestServer(const std::vector<std::string> &options) {
    std::string pattern = (std::filesystem::temp_directory_path() / "vapomon-smtp-XXXXXX").string();
    // Fills in the X's of pattern in place, so each server gets a directory of its own and records
    // of parallel runs do not mix.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a directory for the SMTP server");
    }
    directory_ = pattern;

    // -I: the interpreter ignores PYTHON* variables and the user's site, so
    // Debian's own python3 finds Debian's aiosmtpd whatever the environment.
    std::vector<std::string> words{"/usr/bin/python3", "-I", SMTP_TEST_SERVER_SCRIPT, "--record", record().string()};
    words.insert(words.end(), options.begin(), options.end());
    // Errors are not sent into the pipe: they go to the test's own standard error, and awaitPort
    // sees standard output alone.
    ChildProcess child = SpawnWithOutput(words);
    pid_ = child.pid;
    port_ = awaitPort(child.output);
    // The server never writes again; an open pipe would only fill up.
    close(child.output);
    // Throwing from here skips the destructor, so the process and the directory are cleaned up
    // first.
    if (port_ == 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        std::error_code ignored;
        std::filesystem::remove_all(directory_, ignored);
        throw std::runtime_error("the SMTP test server did not become ready");
    }
}

SmtpTestServer::~SmtpTestServer() {
    kill(pid_, SIGKILL);
    // Waits for the process to be gone before its directory is removed, so that it cannot write
    // there during the removal. The error code overload keeps the destructor from throwing.
    waitpid(pid_, nullptr, 0);
    std::error_code ignored;
    std::filesystem::remove_all(directory_, ignored);
}

// Counts every connection made since the start, including those closed since.
int SmtpTestServer::connections() const {
    return static_cast<int>(events(record(), "connect").size());
}

std::vector<SmtpTestServer::Command> SmtpTestServer::commands() const {
    std::vector<Command> found;
    for (const QJsonObject &event : events(record(), "command")) {
        found.push_back({text(event, "line"), event.value("tls").toBool()});
    }
    return found;
}

std::vector<SmtpTestServer::Reply> SmtpTestServer::replies() const {
    std::vector<Reply> found;
    for (const QJsonObject &event : events(record(), "reply")) {
        found.push_back({text(event, "line"), event.value("tls").toBool()});
    }
    return found;
}

std::vector<SmtpTestServer::AuthAttempt> SmtpTestServer::authAttempts() const {
    std::vector<AuthAttempt> found;
    for (const QJsonObject &event : events(record(), "auth")) {
        found.push_back({text(event, "mechanism"), text(event, "user"), event.value("accepted").toBool()});
    }
    return found;
}

std::vector<SmtpTestServer::Message> SmtpTestServer::messages() const {
    std::vector<Message> found;
    for (const QJsonObject &event : events(record(), "message")) {
        // The recipients start empty and are filled from the JSON array below, in its order.
        Message message{text(event, "from"), {}, text(event, "data")};
        for (const auto &recipient : event.value("to").toArray()) {
            message.to.push_back(recipient.toString().toStdString());
        }
        found.push_back(message);
    }
    return found;
}

std::vector<std::string> SmtpTestServer::stalls() const {
    std::vector<std::string> found;
    for (const QJsonObject &event : events(record(), "stall")) {
        found.push_back(text(event, "at"));
    }
    return found;
}

// Succeeds on at least count messages, counted from the server's start and not from this call; a
// test that waits twice must pass the running total.
bool SmtpTestServer::waitForMessages(std::size_t count, std::chrono::milliseconds timeout) const {
    return waitUntil([this, count] { return messages().size() >= count; }, timeout);
}

bool SmtpTestServer::waitForDisconnections(std::size_t count, std::chrono::milliseconds timeout) const {
    return waitUntil([this, count] { return events(record(), "disconnect").size() >= count; }, timeout);
}

// Tests the condition before the clock, so a timeout of zero still checks once and a condition
// already met returns without sleeping. The condition runs about every 20 milliseconds and may
// therefore overrun the deadline by one pause plus its own running time.
bool SmtpTestServer::waitUntil(const std::function<bool()> &done, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(kPollInterval);
    }
    return true;
}
