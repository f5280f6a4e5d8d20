// The module's mail methods: making the mail objects, queueing a message,
// the send request and the rule that decides whether mail may go.
#include "globals.h"

#include "MailReadiness.h"
#include "MailSenderThread.h"
#include "MailSenderTimer.h"
#include "SMTPQueue.h"

namespace globals {

void gInitializeMailObjects() {
    gSMTPQueue = std::make_unique<SMTPQueue>();
    gMailSenderThread = std::make_unique<MailSenderThread>();
    gMailSenderTimer = std::make_unique<MailSenderTimer>();
    gMailThreadRunning = false;
    // "Mail is being sent" for as long as a session is open, not only while
    // the thread body asks for one: so a request meanwhile starts no body.
    QObject::connect(gSMTPQueue.get(), &SMTPQueue::SessionStarted, [] { gMailThreadRunning = true; });
    QObject::connect(gSMTPQueue.get(), &SMTPQueue::SessionEnded, [] { gMailThreadRunning = false; });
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
    const MailReadiness readiness = DecideMailReadiness(
        MailServerChoice{gSMTPServer, gSMTPNeedAuth, gSMTPServerUsername, gSMTPServerPassword}, gSMTPQueue->Settings());
    gSMTPGoodToGo = readiness.goodToGo;
    gSMTPQueue->SetSettings(readiness.smtp);
}

} // namespace globals
