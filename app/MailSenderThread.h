#pragma once

#include <QObject>

// The mail thread: a body scheduled on the main loop, so that the flag, the
// settings and the queue need no locks.
class MailSenderThread : public QObject {
    Q_OBJECT

  public:
    using QObject::QObject;

    // Schedules the body and returns at once.
    void Run();

    // Sends the queue when the settings are complete and it holds anything.
    void Event_Run();
};
