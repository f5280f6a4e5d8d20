#include "SMTPQueue.h"

#include "LineBreaks.h"
#include "MimeMessage.h"
#include "SmtpSession.h"
#include "SystemLog.h"

#include <QSysInfo>

namespace {

QString MessageIdDomain() {
    QString name = QSysInfo::machineHostName();
    return name.isEmpty() ? QStringLiteral("localhost") : name;
}

} // namespace

SMTPQueue::SMTPQueue(QObject *parent) : QObject(parent) {
    worker_.setObjectName(QStringLiteral("SMTP"));
    session_ = new SmtpSession;
    session_->moveToThread(&worker_);
    connect(session_, &SmtpSession::Transferred, this, &SMTPQueue::OnTransferred, Qt::QueuedConnection);
    worker_.start();
}

SMTPQueue::~SMTPQueue() {
    Shutdown();
}

void SMTPQueue::Shutdown() {
    if (!worker_.isRunning()) {
        return;
    }
    // Say goodbye to the server before the program goes; the session is
    // deleted in its own thread.
    QMetaObject::invokeMethod(
        session_, [session = session_] { delete session; }, Qt::BlockingQueuedConnection);
    session_ = nullptr;
    sessionOpen_ = false;
    worker_.quit();
    worker_.wait();
}

void SMTPQueue::Append(const EmailMessage &message) {
    if (Messages.size() >= kLimit) {
        Messages.removeFirst();
        WriteSystemLog(kSystemLogError,
                       QStringLiteral("SMTPQueue: %1 messages wait to be sent; the oldest was dropped").arg(kLimit));
    }
    Messages.append(Entry{nextId_++, QDateTime::currentDateTime(), message});
}

void SMTPQueue::SendMail() {
    if (sessionOpen_ || Messages.isEmpty() || session_ == nullptr) {
        return;
    }
    sessionOpen_ = true;
    SendNext();
}

void SMTPQueue::SendNext() {
    while (!Messages.isEmpty()) {
        const Entry &head = Messages.first();
        MimeMessage mime = BuildMimeMessage(head.message, head.queued, MessageIdDomain());
        if (mime.envelopeRecipients.isEmpty()) {
            // No server could ever take it: it would block the queue for good.
            WriteSystemLog(kSystemLogError,
                           QStringLiteral("SMTPQueue: a message without a valid recipient was dropped"));
            Messages.removeFirst();
            continue;
        }
        QMetaObject::invokeMethod(
            session_,
            [session = session_, id = head.id, settings = SessionSettings(), mime = std::move(mime)] {
                session->Send(id, settings, mime);
            },
            Qt::QueuedConnection);
        return;
    }
    EndSession();
}

void SMTPQueue::OnTransferred(quint64 id, SmtpVerdict verdict, SmtpReply reply, QString error) {
    if (verdict.logReply) {
        auto entry = std::find_if(Messages.begin(), Messages.end(), [id](const Entry &e) { return e.id == id; });
        Event_ServerError(reply.code, reply.text, entry != Messages.end() ? entry->message : EmailMessage{});
    }
    if (verdict.tlsFailure && !tlsFailureLogged_) {
        tlsFailureLogged_ = true;
        WriteSystemLog(kSystemLogError, QStringLiteral("SMTPQueue TLS Error: ") + WithLineBreaksBlanked(error));
    }
    if (verdict.fate == SmtpVerdict::Fate::Delivered) {
        tlsFailureLogged_ = false;
    }
    if (verdict.fate != SmtpVerdict::Fate::Kept) {
        RemoveEntry(id);
    }
    if (verdict.endSession) {
        EndSession();
    } else {
        SendNext();
    }
}

void SMTPQueue::EndSession() {
    QMetaObject::invokeMethod(session_, &SmtpSession::End, Qt::QueuedConnection);
    sessionOpen_ = false;
    emit SessionEnded();
}

void SMTPQueue::RemoveEntry(quint64 id) {
    Messages.removeIf([id](const Entry &entry) { return entry.id == id; });
}

void SMTPQueue::Event_ServerError(int code, const QString &text, const EmailMessage &message) {
    (void)message;
    WriteSystemLog(kSystemLogError, QStringLiteral("SMTPQueue Server Error # ") + QString::number(code) +
                                        QStringLiteral(": ") + WithLineBreaksBlanked(text));
}

void SMTPQueue::SetSettings(const SmtpSettings &settings) {
    settings_ = settings;
    tlsFailureLogged_ = false;
}

SmtpSettings SMTPQueue::SessionSettings() const {
    SmtpSettings settings = settings_;
    if (settings.port == 0) {
        settings.port = 25;
    }
    if (settings.heloName.isEmpty()) {
        settings.heloName = QSysInfo::machineHostName();
    }
    return settings;
}
