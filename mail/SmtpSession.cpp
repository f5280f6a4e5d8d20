#include "SmtpSession.h"

#include <QSocketNotifier>
#include <QUrl>

namespace {

constexpr long kConnectTimeoutSeconds = 30;
constexpr long kReplyTimeoutSeconds = 30;
constexpr long kStallSeconds = 60;
constexpr long kGoodbyeTimeoutSeconds = 2;
constexpr int kAuthContinues = 334;

bool IsTlsFailure(CURLcode code) {
    switch (code) {
    case CURLE_USE_SSL_FAILED:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_ISSUER_ERROR:
        return true;
    default:
        return false;
    }
}

QByteArray UrlOf(const SmtpSettings &settings) {
    // The path is the name the client greets with (EHLO).
    QUrl url;
    url.setScheme(QStringLiteral("smtp"));
    url.setHost(settings.address);
    url.setPort(settings.port);
    url.setPath(QLatin1Char('/') + settings.heloName);
    return url.toEncoded();
}

QByteArray Angled(const QByteArray &address) {
    return '<' + address + '>';
}

} // namespace

SmtpSession::SmtpSession(QObject *parent) : QObject(parent), curlTimer_(this) {
    curlTimer_.setSingleShot(true);
    connect(&curlTimer_, &QTimer::timeout, this, [this] { Act(CURL_SOCKET_TIMEOUT, 0); });
}

SmtpSession::~SmtpSession() {
    End();
}

void SmtpSession::Send(quint64 id, const SmtpSettings &settings, const MimeMessage &message) {
    if (multi_ == nullptr) {
        multi_ = curl_multi_init();
        curl_multi_setopt(multi_, CURLMOPT_SOCKETFUNCTION, &SmtpSession::OnSocket);
        curl_multi_setopt(multi_, CURLMOPT_SOCKETDATA, this);
        curl_multi_setopt(multi_, CURLMOPT_TIMERFUNCTION, &SmtpSession::OnTimer);
        curl_multi_setopt(multi_, CURLMOPT_TIMERDATA, this);
        easy_ = curl_easy_init();
    }
    id_ = id;
    upload_ = message.text;
    uploaded_ = 0;
    firstError_.reset();
    lastCode_ = 0;
    curl_slist_free_all(recipients_);
    recipients_ = nullptr;
    for (const QByteArray &recipient : message.envelopeRecipients) {
        recipients_ = curl_slist_append(recipients_, Angled(recipient).constData());
    }

    const QByteArray url = UrlOf(settings);
    const QByteArray sender = Angled(message.envelopeSender);
    const QByteArray username = settings.username.toUtf8();
    const QByteArray password = settings.password.toUtf8();
    const QByteArray certificateAuthorities = settings.certificateAuthorityFile.toLocal8Bit();
    const bool authenticate = !settings.username.isEmpty();

    curl_easy_setopt(easy_, CURLOPT_URL, url.constData());
    curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
    curl_easy_setopt(easy_, CURLOPT_SERVER_RESPONSE_TIMEOUT, kReplyTimeoutSeconds);
    curl_easy_setopt(easy_, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy_, CURLOPT_LOW_SPEED_TIME, kStallSeconds);
    // A password never crosses the wire in the clear: with a login, TLS is a
    // must; without one it is used when the server offers it.
    curl_easy_setopt(easy_, CURLOPT_USE_SSL, authenticate ? CURLUSESSL_ALL : CURLUSESSL_TRY);
    curl_easy_setopt(easy_, CURLOPT_CAINFO,
                     certificateAuthorities.isEmpty() ? nullptr : certificateAuthorities.constData());
    curl_easy_setopt(easy_, CURLOPT_USERNAME, authenticate ? username.constData() : nullptr);
    curl_easy_setopt(easy_, CURLOPT_PASSWORD, authenticate ? password.constData() : nullptr);
    curl_easy_setopt(easy_, CURLOPT_MAIL_FROM, sender.constData());
    curl_easy_setopt(easy_, CURLOPT_MAIL_RCPT, recipients_);
    curl_easy_setopt(easy_, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(easy_, CURLOPT_READFUNCTION, &SmtpSession::OnRead);
    curl_easy_setopt(easy_, CURLOPT_READDATA, this);
    curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, errorText_);
    // The server's replies come only through the debug callback, which curl
    // calls only when verbose; it goes there, never to stderr.
    curl_easy_setopt(easy_, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(easy_, CURLOPT_DEBUGFUNCTION, &SmtpSession::OnDebug);
    curl_easy_setopt(easy_, CURLOPT_DEBUGDATA, this);
    errorText_[0] = '\0';
    // On a connection kept from the last message there is no greeting.
    command_ = QStringLiteral("CONNECT");

    curl_multi_add_handle(multi_, easy_);
}

void SmtpSession::End() {
    if (multi_ == nullptr) {
        return;
    }
    curl_multi_remove_handle(multi_, easy_);
    // Cleaning up the multi closes the cached connection, which says QUIT and
    // waits for its reply: not for long, the mail is out and the program may
    // be quitting. curl hands a handle's time-outs to the connection closer
    // when the handle is added, so add it once more with a short one.
    curl_easy_setopt(easy_, CURLOPT_SERVER_RESPONSE_TIMEOUT, kGoodbyeTimeoutSeconds);
    curl_multi_add_handle(multi_, easy_);
    curl_multi_remove_handle(multi_, easy_);
    curl_easy_cleanup(easy_);
    curl_multi_cleanup(multi_);
    easy_ = nullptr;
    multi_ = nullptr;
    curl_slist_free_all(recipients_);
    recipients_ = nullptr;
    curlTimer_.stop();
    for (const Watchers &watchers : std::as_const(watched_)) {
        delete watchers.read;
        delete watchers.write;
    }
    watched_.clear();
}

int SmtpSession::OnSocket(CURL *, curl_socket_t socket, int what, void *session, void *) {
    static_cast<SmtpSession *>(session)->Watch(socket, what);
    return 0;
}

int SmtpSession::OnTimer(CURLM *, long timeoutMs, void *session) {
    auto *self = static_cast<SmtpSession *>(session);
    if (timeoutMs < 0) {
        self->curlTimer_.stop();
    } else {
        self->curlTimer_.start(static_cast<int>(timeoutMs));
    }
    return 0;
}

int SmtpSession::OnDebug(CURL *, curl_infotype type, char *data, size_t size, void *session) {
    auto *self = static_cast<SmtpSession *>(session);
    const QByteArray line(data, static_cast<qsizetype>(size));
    if (type == CURLINFO_HEADER_IN) {
        self->NoteIncoming(line);
    } else if (type == CURLINFO_HEADER_OUT) {
        self->NoteOutgoing(line);
    } else if (type == CURLINFO_DATA_OUT) {
        // The message itself: its end is answered like DATA.
        self->command_ = QStringLiteral("DATA");
    }
    return 0;
}

size_t SmtpSession::OnRead(char *buffer, size_t size, size_t count, void *session) {
    auto *self = static_cast<SmtpSession *>(session);
    const qsizetype wanted = static_cast<qsizetype>(size * count);
    const qsizetype given = std::min(wanted, self->upload_.size() - self->uploaded_);
    std::memcpy(buffer, self->upload_.constData() + self->uploaded_, static_cast<size_t>(given));
    self->uploaded_ += given;
    return static_cast<size_t>(given);
}

void SmtpSession::NoteIncoming(const QByteArray &line) {
    const int code = ReplyCodeOf(line);
    if (code == 0) {
        return;
    }
    lastCode_ = code;
    if (code >= 400 && !firstError_) {
        firstError_ = SmtpReply{code, ReplyTextOf(line), command_};
    } else if (firstError_ && firstError_->code == code && line.size() > 3 && firstError_->text.size() < 512) {
        // A reply of several lines: its later lines belong to it.
        firstError_->text += QLatin1Char(' ') + ReplyTextOf(line);
    }
}

void SmtpSession::NoteOutgoing(const QByteArray &line) {
    // The lines of a login after its 334 are credentials: never look at them.
    if (lastCode_ == kAuthContinues) {
        return;
    }
    command_ = CommandOf(line);
}

void SmtpSession::Watch(curl_socket_t socket, int what) {
    Watchers &watchers = watched_[socket];
    if (what == CURL_POLL_REMOVE) {
        // Inside a notifier's own signal: let the loop delete them.
        for (QSocketNotifier *notifier : {watchers.read, watchers.write}) {
            if (notifier != nullptr) {
                notifier->setEnabled(false);
                notifier->deleteLater();
            }
        }
        watched_.remove(socket);
        return;
    }
    auto ensure = [this, socket](QSocketNotifier *&notifier, QSocketNotifier::Type type, int event) {
        if (notifier == nullptr) {
            notifier = new QSocketNotifier(socket, type, this);
            connect(notifier, &QSocketNotifier::activated, this, [this, socket, event] { Act(socket, event); });
        }
    };
    if (what == CURL_POLL_IN || what == CURL_POLL_INOUT) {
        ensure(watchers.read, QSocketNotifier::Read, CURL_CSELECT_IN);
    }
    if (what == CURL_POLL_OUT || what == CURL_POLL_INOUT) {
        ensure(watchers.write, QSocketNotifier::Write, CURL_CSELECT_OUT);
    }
    if (watchers.read != nullptr) {
        watchers.read->setEnabled(what == CURL_POLL_IN || what == CURL_POLL_INOUT);
    }
    if (watchers.write != nullptr) {
        watchers.write->setEnabled(what == CURL_POLL_OUT || what == CURL_POLL_INOUT);
    }
}

void SmtpSession::Act(curl_socket_t socket, int events) {
    if (multi_ == nullptr) {
        return;
    }
    int running = 0;
    curl_multi_socket_action(multi_, socket, events, &running);
    CollectFinished();
}

void SmtpSession::CollectFinished() {
    int pending = 0;
    while (CURLMsg *message = curl_multi_info_read(multi_, &pending)) {
        if (message->msg != CURLMSG_DONE) {
            continue;
        }
        const CURLcode result = message->data.result;
        // Removed, not cleaned up: the connection stays for the next message.
        curl_multi_remove_handle(multi_, easy_);
        const SmtpVerdict verdict = JudgeTransfer(result == CURLE_OK, firstError_, IsTlsFailure(result));
        const QString error = QString::fromUtf8(errorText_[0] != '\0' ? errorText_ : curl_easy_strerror(result));
        emit Transferred(id_, verdict, firstError_.value_or(SmtpReply{}), error);
        return;
    }
}
