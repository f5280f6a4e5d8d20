// The module's mail members: creating the mail objects, queueing a message,
// the send request and the rule that decides whether mail may go.
#include "globals.h"

#include "MailSenderThread.h"
#include "MailSenderTimer.h"
#include "SMTPQueue.h"

namespace globals {

std::unique_ptr<SMTPQueue> gSMTPQueue;
std::unique_ptr<MailSenderThread> gMailSenderThread;
std::unique_ptr<MailSenderTimer> gMailSenderTimer;
bool gMailThreadRunning = false;

void gInitializeMailObjects() {
    gSMTPQueue = std::make_unique<SMTPQueue>();
    gSMTPQueue->Port = 25;
    gMailSenderThread = std::make_unique<MailSenderThread>();
    gMailSenderTimer = std::make_unique<MailSenderTimer>();
    gMailThreadRunning = false;
}

void gReleaseMailObjects() {
    gMailSenderTimer.reset();
    gMailSenderThread.reset();
    gSMTPQueue.reset();
}

void gQueueEmailMessage(EmailMessage message) {
    message.FromAddress = gMailSenderAddress;
    message.AppendHeader(QStringLiteral("X-Mailer"), QStringLiteral("Vapomon SMTP Service"));
    gSMTPQueue->Append(message);
}

void gSendMail() {
    if (!gMailThreadRunning) {
        gMailSenderThread->Run();
    }
}

void gApplyMailReadinessRule() {
    if (gSMTPServer.isEmpty()) {
        gSMTPGoodToGo = false;
    } else {
        gSMTPGoodToGo = true;
        gSMTPQueue->Address = gSMTPServer;
        if (gSMTPNeedAuth) {
            if (gSMTPServerUsername.isEmpty() || gSMTPServerPassword.isEmpty()) {
                gSMTPGoodToGo = false;
            } else {
                gSMTPQueue->Username = gSMTPServerUsername;
                gSMTPQueue->Password = gSMTPServerPassword;
            }
        }
    }
    // Without authentication no credentials stay behind for another server.
    if (!gSMTPNeedAuth) {
        gSMTPQueue->Username.clear();
        gSMTPQueue->Password.clear();
    }
    gSMTPQueue->SettingsChanged();
}

} // namespace globals
