#pragma once

#include "CurlLibrary.h"
#include "SMTPQueue.h"
#include "SmtpTestServer.h"
#include "SystemLogCapture.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

// A fresh queue for each test (or one a derived fixture watches), given its
// settings as a value, and a way to talk about what a real SMTP server on
// loopback received.
class QueueTest : public testing::Test {
  protected:
    using Strings = std::vector<std::string>;

    // Set up once for the whole test program, undone at its exit.
    static void SetUpTestSuite() { static const CurlLibrary curl; }

    void SetUp() override {
        ownQueue = std::make_unique<SMTPQueue>();
        Watch(ownQueue.get());
    }

    void TearDown() override {
        sessionsEnded.reset();
        ownQueue.reset();
    }

    void Watch(SMTPQueue *watched) {
        queue = watched;
        sessionsEnded = std::make_unique<QSignalSpy>(queue, &SMTPQueue::SessionEnded);
    }

    static SmtpSettings SettingsFor(const SmtpTestServer &server) {
        SmtpSettings settings;
        settings.address = QStringLiteral("127.0.0.1");
        settings.port = server.port();
        return settings;
    }

    void UseServer(const SmtpTestServer &server) { queue->SetSettings(SettingsFor(server)); }

    void Queue(const QString &to, const QString &subject,
               const QString &from = QStringLiteral("vapomon@example.org")) const {
        EmailMessage message;
        message.FromAddress = from;
        message.AddRecipient(to);
        message.Subject = subject;
        message.BodyPlainText = QStringLiteral("Temperature above alarm point\r\n");
        queue->Append(message);
    }

    // One send request and the session it starts run to its end.
    bool SendAndWait() {
        return WaitForSessionEnd([this] { queue->SendMail(); });
    }

    template <typename Request> bool WaitForSessionEnd(Request request) {
        const qsizetype before = sessionsEnded->size();
        request();
        return QTest::qWaitFor([&] { return sessionsEnded->size() > before; }, 20000);
    }

    qsizetype Queued() const { return queue->Messages.size(); }

    // Each message's Subject header, in the order the server accepted them,
    // once count have arrived (the server records a message just after it
    // has said so to the client).
    static Strings Subjects(const SmtpTestServer &server, std::size_t count) {
        server.waitForMessages(count, std::chrono::seconds(5));
        Strings subjects;
        for (const SmtpTestServer::Message &message : server.messages()) {
            subjects.push_back(Field(message.data, "Subject"));
        }
        return subjects;
    }

    // A header's value as sent (unfolded lines only), or "" when the message has none.
    static std::string Field(const std::string &data, const std::string &name) {
        const std::string headers = "\r\n" + data.substr(0, data.find("\r\n\r\n") + 2);
        const std::string key = "\r\n" + name + ": ";
        const std::size_t start = headers.find(key);
        if (start == std::string::npos) {
            return "";
        }
        const std::size_t value = start + key.size();
        return headers.substr(value, headers.find("\r\n", value) - value);
    }

    static bool SawCommand(const SmtpTestServer &server, const std::string &verb) {
        for (const SmtpTestServer::Command &command : server.commands()) {
            if (command.line.rfind(verb, 0) == 0) {
                return true;
            }
        }
        return false;
    }

    // A system-log capture when this process may have one; tests that need
    // it skip otherwise (REQUIRE_SYSTEM_LOG).
    static std::unique_ptr<SystemLogCapture> LogCapture() {
        return SystemLogCapture::unavailableReason().empty() ? std::make_unique<SystemLogCapture>() : nullptr;
    }

    static Strings LinesOf(SystemLogCapture &log) {
        Strings lines;
        while (auto line = log.nextLine(std::chrono::milliseconds(200))) {
            lines.push_back(line->substr(line->find("Vapomon: ") + 9));
        }
        return lines;
    }

    std::unique_ptr<SMTPQueue> ownQueue; // the queue a test made
    SMTPQueue *queue = nullptr;          // the queue under test
    std::unique_ptr<QSignalSpy> sessionsEnded;
};

#define REQUIRE_SYSTEM_LOG(log)                                                                                        \
    if ((log) == nullptr) {                                                                                            \
        GTEST_SKIP() << SystemLogCapture::unavailableReason();                                                         \
    }
