#pragma once

#include "EmailMessage.h"
#include "SmtpSettings.h"
#include "SmtpVerdict.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QThread>

class SmtpSession;

// The outgoing mail queue and its client. The queue, its settings and every
// decision live on the main thread; a worker thread only speaks SMTP, one
// message at a time, handed over by value.
class SMTPQueue : public QObject {
    Q_OBJECT

  public:
    struct Entry {
        quint64 id;
        QDateTime queued;
        EmailMessage message;
    };

    // More than this many waiting messages: the oldest goes.
    static constexpr qsizetype kLimit = 1000;

    explicit SMTPQueue(QObject *parent = nullptr);
    ~SMTPQueue() override;

    QList<Entry> Messages; // sent from the front

    // The server and login that the next session uses. Changed settings
    // make a TLS failure worth one new log line.
    void SetSettings(const SmtpSettings &settings);
    const SmtpSettings &Settings() const { return settings_; }

    // Appends message at the end.
    void Append(const EmailMessage &message);

    // Connects and sends every queued message in order over one connection,
    // messages appended meanwhile included. Does nothing with an empty
    // queue, or while a session is under way.
    void SendMail();
    bool SessionOpen() const { return sessionOpen_; }

    // One system-log line for a reply that refused a message or the session.
    void Event_ServerError(int code, const QString &text, const EmailMessage &message);

    // Ends the session under way cleanly and stops the worker.
    void Shutdown();

  signals:
    // The session has ended (the queue ran empty, or it failed).
    void SessionEnded();

  private:
    void SendNext();
    void OnTransferred(quint64 id, SmtpVerdict verdict, SmtpReply reply, QString error);
    void EndSession();
    void RemoveEntry(quint64 id);
    SmtpSettings SessionSettings() const;

    SmtpSettings settings_;
    QThread worker_;
    SmtpSession *session_ = nullptr;
    bool sessionOpen_ = false;
    bool tlsFailureLogged_ = false;
    quint64 nextId_ = 1;
};
