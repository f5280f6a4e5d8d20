/*
 * Posts the send to the event loop, and checks the settings and the queue only when the posted
 * body runs.
 */
#include "MailSenderThread.h"

#include "SMTPQueue.h"
#include "globals.h"

void MailSenderThread::Run() {
    QMetaObject::invokeMethod(this, &MailSenderThread::Event_Run, Qt::QueuedConnection);
}

void MailSenderThread::Event_Run() {
    // gMailThreadRunning follows the session this may open.
    if (globals::gSMTPGoodToGo && !globals::gSMTPQueue->Messages.isEmpty()) {
        globals::gSMTPQueue->SendMail();
    }
}
