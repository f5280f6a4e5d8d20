// The module's mail methods: queueing a message, the send request and the
// rule that decides whether mail may go.
#include "globals.h"

#include "MailSenderThread.h"
#include "SMTPQueue.h"

namespace globals {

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
    SmtpSettings settings = gSMTPQueue->Settings();
    if (gSMTPServer.isEmpty()) {
        gSMTPGoodToGo = false;
    } else {
        gSMTPGoodToGo = true;
        settings.address = gSMTPServer;
        if (gSMTPNeedAuth) {
            if (gSMTPServerUsername.isEmpty() || gSMTPServerPassword.isEmpty()) {
                gSMTPGoodToGo = false;
            } else {
                settings.username = gSMTPServerUsername;
                settings.password = gSMTPServerPassword;
            }
        }
    }
    // Without authentication no credentials stay behind for another server.
    if (!gSMTPNeedAuth) {
        settings.username.clear();
        settings.password.clear();
    }
    gSMTPQueue->SetSettings(settings);
}

} // namespace globals
