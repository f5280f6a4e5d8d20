#pragma once

#include <QTimer>

// Asks for the queue to be sent every minute, so that mail which could not
// go out is tried again for as long as the program runs.
class MailSenderTimer : public QTimer {
    Q_OBJECT

  public:
    static constexpr int kPeriodMs = 60000;

    explicit MailSenderTimer(QObject *parent = nullptr);

    void Event_Action();
};
