#pragma once

#include "EmailMessage.h"
#include "SmtpSettings.h"
#include "SmtpVerdict.h"
#include "TransferAbort.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QSet>
#include <QThread>
#include <optional>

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
        QByteArray messageId; // made once, so a retry is known as the same message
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
    // messages appended meanwhile included; one refused for now waits for
    // the next session and the others go on. Does nothing with an empty
    // queue, or while a session is under way.
    void SendMail();
    bool SessionOpen() const { return sessionOpen_; }

    // One system-log line for a reply that refused a message or the session.
    void Event_ServerError(int code, const QString &text, const EmailMessage &message);

    // Stops the worker, within 2 s whatever the server does: an idle
    // connection is closed with a goodbye, a transfer under way is broken
    // off without ending its data, so that nothing half-sent is accepted.
    void Shutdown();

  signals:
    void SessionStarted();
    // The session has ended (the queue ran empty, it failed, or the queue
    // shut down).
    void SessionEnded();

  private:
    void SendNext();
    const Entry *NextToSend() const;
    void OnTransferred(quint64 id, SmtpVerdict verdict, SmtpReply reply, QString error);
    void EndSession();
    void RemoveEntry(quint64 id);
    SmtpSettings SessionSettings() const;

    SmtpSettings settings_;
    TransferAbort abort_; // outlives the worker and the session in it
    QThread worker_;
    SmtpSession *session_ = nullptr;
    bool sessionOpen_ = false;
    std::optional<quint64> inFlight_; // handed to the session, verdict awaited
    QSet<quint64> deferred_;          // refused for now in this session
    bool tlsFailureLogged_ = false;
    quint64 nextId_ = 1;
};
