/*
 * Runs from construction on and turns each timeout into a gSendMail request, which does nothing
 * while gMailThreadRunning is set.
 */
#include "MailSenderTimer.h"

#include "globals.h"

MailSenderTimer::MailSenderTimer(QObject *parent) : QTimer(parent) {
    setTimerType(Qt::PreciseTimer);
    setInterval(kPeriodMs);
    connect(this, &QTimer::timeout, this, &MailSenderTimer::Event_Action);
    start();
}

void MailSenderTimer::Event_Action() {
    globals::gSendMail();
}
