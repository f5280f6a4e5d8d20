#include "SMTPQueue.h"

#include "LineBreaks.h"
#include "MimeMessage.h"
#include "SmtpSession.h"
#include "SystemLog.h"

#include <QDeadlineTimer>
#include <QSysInfo>
#include <pwd.h>
#include <unistd.h>

namespace {

// The goodbye of an idle connection may take this long at quit; then the
// connection is broken off.
constexpr int kGoodbyeAtQuitMs = 1500;

QString HostName() {
    QString name = QSysInfo::machineHostName();
    return name.isEmpty() ? QStringLiteral("localhost") : name;
}

// The sender of a message that names none, user@host as mail(1) gives it.
QString LocalSender() {
    const passwd *user = getpwuid(geteuid());
    const QString name = user != nullptr ? QString::fromLocal8Bit(user->pw_name) : QStringLiteral("vapomon");
    return name + QLatin1Char('@') + HostName();
}

} // namespace

SMTPQueue::SMTPQueue(QObject *parent) : QObject(parent) {
    worker_.setObjectName(QStringLiteral("SMTP"));
    session_ = new SmtpSession(abort_);
    session_->moveToThread(&worker_);
    connect(session_, &SmtpSession::Transferred, this, &SMTPQueue::OnTransferred, Qt::QueuedConnection);
    worker_.start();
}

SMTPQueue::~SMTPQueue() {
    Shutdown();
}

void SMTPQueue::Shutdown() {
    if (session_ == nullptr) {
        return;
    }
    if (inFlight_) {
        abort_.Abort();
    }
    // The session goes in its own thread, which then ends.
    QMetaObject::invokeMethod(
        session_,
        [session = session_] {
            delete session;
            QThread::currentThread()->quit();
        },
        Qt::QueuedConnection);
    session_ = nullptr;
    inFlight_.reset();
    if (!worker_.wait(QDeadlineTimer(kGoodbyeAtQuitMs))) {
        abort_.Abort();
        worker_.wait();
    }
    if (sessionOpen_) {
        sessionOpen_ = false;
        emit SessionEnded();
    }
}

void SMTPQueue::Append(const EmailMessage &message) {
    if (Messages.size() >= kLimit) {
        Messages.removeFirst();
        WriteSystemLog(kSystemLogError,
                       QStringLiteral("SMTPQueue: %1 messages wait to be sent; the oldest was dropped").arg(kLimit));
    }
    Messages.append(Entry{nextId_++, QDateTime::currentDateTime(), NewMessageId(HostName()), message});
}

void SMTPQueue::SendMail() {
    if (sessionOpen_ || Messages.isEmpty() || session_ == nullptr) {
        return;
    }
    sessionOpen_ = true;
    deferred_.clear();
    emit SessionStarted();
    SendNext();
}

const SMTPQueue::Entry *SMTPQueue::NextToSend() const {
    auto next = std::find_if(Messages.begin(), Messages.end(),
                             [this](const Entry &entry) { return !deferred_.contains(entry.id); });
    return next == Messages.end() ? nullptr : &*next;
}

void SMTPQueue::SendNext() {
    while (const Entry *next = NextToSend()) {
        MimeMessage mime = BuildMimeMessage(next->message, next->queued, next->messageId, LocalSender());
        if (mime.envelopeRecipients.isEmpty()) {
            // No server could ever take it: it would block the queue for good.
            WriteSystemLog(kSystemLogError,
                           QStringLiteral("SMTPQueue: a message without a valid recipient was dropped"));
            RemoveEntry(next->id);
            continue;
        }
        inFlight_ = next->id;
        QMetaObject::invokeMethod(
            session_,
            [session = session_, id = next->id, settings = SessionSettings(), mime = std::move(mime)] {
                session->Send(id, settings, mime);
            },
            Qt::QueuedConnection);
        return;
    }
    EndSession();
}

void SMTPQueue::OnTransferred(quint64 id, SmtpVerdict verdict, SmtpReply reply, QString error) {
    // After a shutdown, or not the transfer this queue waits for.
    if (session_ == nullptr || inFlight_ != id) {
        return;
    }
    inFlight_.reset();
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
    if (verdict.fate == SmtpVerdict::Fate::Kept) {
        deferred_.insert(id);
    } else {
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
    deferred_.clear();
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
