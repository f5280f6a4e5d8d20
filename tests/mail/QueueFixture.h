#pragma once

#include "MailSenderThread.h"
#include "MailSenderTimer.h"
#include "SMTPQueue.h"
#include "SmtpTestServer.h"
#include "SystemLogCapture.h"
#include "globals.h"

#include <QSignalSpy>
#include <QTest>
#include <curl/curl.h>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Fresh mail objects for each test, as the program makes them at start, and
// a way to talk about what a real SMTP server on loopback received.
class MailTest : public testing::Test {
  protected:
    static void SetUpTestSuite() { curl_global_init(CURL_GLOBAL_DEFAULT); }

    void SetUp() override {
        globals::ResetSettings();
        globals::gCreateOwnedObjects();
        sessionsEnded = std::make_unique<QSignalSpy>(globals::gSMTPQueue.get(), &SMTPQueue::SessionEnded);
    }

    void TearDown() override {
        sessionsEnded.reset();
        globals::gReleaseOwnedObjects();
    }

    // The mail settings of the Preferences, complete, for server.
    void UseServer(const SmtpTestServer &server, const QString &user = {}, const QString &password = {}) {
        globals::gSMTPServer = QStringLiteral("127.0.0.1");
        globals::gSMTPNeedAuth = !user.isEmpty();
        globals::gSMTPServerUsername = user;
        globals::gSMTPServerPassword = password;
        globals::gMailSenderAddress = QStringLiteral("vapomon@example.org");
        ChangeQueueSettings([&](SmtpSettings &settings) { settings.port = server.port(); });
        globals::gApplyMailReadinessRule();
    }

    // Changes one of the queue's own settings, as a test needs it.
    template <typename Change> static void ChangeQueueSettings(Change change) {
        SmtpSettings settings = globals::gSMTPQueue->Settings();
        change(settings);
        globals::gSMTPQueue->SetSettings(settings);
    }

    static void Queue(const QString &to, const QString &subject) {
        EmailMessage message;
        message.AddRecipient(to);
        message.Subject = subject;
        message.BodyPlainText = QStringLiteral("Temperature above alarm point\r\n");
        globals::gQueueEmailMessage(message);
    }

    // One send request, as HandleErrors or the retry timer makes it, and the
    // session it starts run to its end.
    bool SendAndWait(int timeoutMs = 20000) {
        const qsizetype before = sessionsEnded->size();
        globals::gSendMail();
        return QTest::qWaitFor([&] { return sessionsEnded->size() > before; }, timeoutMs);
    }

    bool TimerFiresAndWait() {
        const qsizetype before = sessionsEnded->size();
        globals::gMailSenderTimer->Event_Action();
        return QTest::qWaitFor([&] { return sessionsEnded->size() > before; }, 20000);
    }

    static qsizetype Queued() { return globals::gSMTPQueue->Messages.size(); }

    // Each message's Subject header, in the order the server accepted them,
    // once count have arrived (the server records a message just after it
    // has said so to the client).
    static std::vector<std::string> Subjects(const SmtpTestServer &server, std::size_t count) {
        server.waitForMessages(count, std::chrono::seconds(5));
        std::vector<std::string> subjects;
        for (const SmtpTestServer::Message &message : server.messages()) {
            auto start = message.data.find("Subject: ");
            auto end = message.data.find("\r\n", start);
            subjects.push_back(start == std::string::npos ? "" : message.data.substr(start + 9, end - start - 9));
        }
        return subjects;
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
    // it skip otherwise.
    static std::unique_ptr<SystemLogCapture> LogCapture() {
        return SystemLogCapture::unavailableReason().empty() ? std::make_unique<SystemLogCapture>() : nullptr;
    }

    static std::vector<std::string> LinesOf(SystemLogCapture &log) {
        std::vector<std::string> lines;
        while (auto line = log.nextLine(std::chrono::milliseconds(200))) {
            lines.push_back(line->substr(line->find("Vapomon: ") + 9));
        }
        return lines;
    }

    std::unique_ptr<QSignalSpy> sessionsEnded;
};

#define REQUIRE_SYSTEM_LOG(log)                                                                                        \
    if ((log) == nullptr) {                                                                                            \
        GTEST_SKIP() << SystemLogCapture::unavailableReason();                                                         \
    }
