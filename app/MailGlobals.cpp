// The module's mail methods: queueing a message, the send request and the
// glue of the rule that decides whether mail may go.
#include "globals.h"

#include "MailReadiness.h"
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
    const MailReadiness readiness = DecideMailReadiness(
        MailServerChoice{gSMTPServer, gSMTPNeedAuth, gSMTPServerUsername, gSMTPServerPassword}, gSMTPQueue->Settings());
    gSMTPGoodToGo = readiness.goodToGo;
    gSMTPQueue->SetSettings(readiness.smtp);
}

} // namespace globals
