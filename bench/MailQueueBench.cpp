// 1000 queued messages to a real SMTP server on loopback: how fast they go,
// what each costs the process, and the longest the GUI's event loop stalls
// meanwhile (a 1 ms timer notices it). The goal for the stall is below 10 ms.
#include "ProcessCpu.h"
#include "CurlLibrary.h"
#include "MailSenderThread.h"
#include "SMTPQueue.h"
#include "SmtpTestServer.h"
#include "globals.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>

namespace {

constexpr int kMessages = 1000;

} // namespace

int main(int argc, char **argv) {
    // Declared outside the block below, so curl's set-up outlasts the application, the test server
    // and the mail objects.
    const CurlLibrary curl;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int status = 0;
    {
        QApplication app(argc, argv);
        SmtpTestServer server;
        globals::ResetSettings();
        globals::gCreateOwnedObjects();
        globals::gSMTPServer = QStringLiteral("127.0.0.1");
        globals::gMailSenderAddress = QStringLiteral("vapomon@example.org");
        // Runs after the server and sender are assigned, because it judges those values and hands
        // them to the queue; ResetSettings had cleared both.
        globals::gApplyMailReadinessRule();
        SmtpSettings settings = globals::gSMTPQueue->Settings();
        settings.port = server.port();
        // The test server's port is put in after the rule has supplied the queue's settings, so
        // that the rule's hand-over cannot replace it.
        globals::gSMTPQueue->SetSettings(settings);
        for (int i = 0; i < kMessages; i++) {
            EmailMessage message;
            message.AddRecipient(QStringLiteral("ops@example.org"));
            message.Subject = QStringLiteral("alarm %1").arg(i);
            message.BodyPlainText = QStringLiteral("Temperature above alarm point\r\n");
            globals::gQueueEmailMessage(message);
        }

        QElapsedTimer sinceTick;
        qint64 longestStallMs = 0;
        QTimer heartbeat;
        heartbeat.setTimerType(Qt::PreciseTimer);
        heartbeat.setInterval(1);
        // Each tick records the time since the one before, so the figure contains the timer's own
        // interval: an undisturbed loop shows about 1 ms, one blocked for 7 ms at least 7.
        // sinceTick has to be started before heartbeat, since restart() needs a running timer.
        QObject::connect(&heartbeat, &QTimer::timeout,
                         [&] { longestStallMs = std::max(longestStallMs, sinceTick.restart()); });
        // The end of the mail session is what ends exec() below, so this is connected before
        // sending is requested.
        QObject::connect(globals::gSMTPQueue.get(), &SMTPQueue::SessionEnded, &app, &QCoreApplication::quit);

        QElapsedTimer wall;
        wall.start();
        sinceTick.start();
        heartbeat.start();
        const double cpuStart = ProcessCpuSeconds();
        globals::gSendMail();
        app.exec();
        const double cpu = ProcessCpuSeconds() - cpuStart;
        const double seconds = static_cast<double>(wall.elapsed()) / 1000.0;

        // Whatever is still queued counts as unsent: with 10 left, 990 are reported and the exit
        // status is 1.
        const qsizetype left = globals::gSMTPQueue->Messages.size();
        std::printf("messages: %d sent, %lld left in the queue, in %.2f s\n", kMessages - static_cast<int>(left),
                    static_cast<long long>(left), seconds);
        std::printf("messages per second: %.0f\n", (kMessages - static_cast<double>(left)) / seconds);
        std::printf("CPU per message: %.3f ms (this process; the server's not counted)\n", cpu / kMessages * 1e3);
        std::printf("longest stall of the GUI event loop: %lld ms (goal: below 10 ms)\n",
                    static_cast<long long>(longestStallMs));
        status = left == 0 ? 0 : 1;
        // These objects are held by globals that would otherwise outlive app, so they are released
        // while it still exists.
        globals::gReleaseOwnedObjects();
    }
    return status;
}
