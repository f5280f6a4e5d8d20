#include "SmtpSession.h"

#include "TransferAbort.h"

#include <QSocketNotifier>
#include <QUrl>
#include <algorithm>
#include <cstring>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr long kConnectTimeoutSeconds = 30;
constexpr long kReplyTimeoutSeconds = 30;
constexpr long kStallSeconds = 60;
constexpr long kGoodbyeTimeoutSeconds = 2;
constexpr int kAuthContinues = 334;
constexpr qsizetype kReplyTextLimit = 512;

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

QString MultiError(CURLMcode code) {
    return QString::fromUtf8(curl_multi_strerror(code));
}

QString EasyError(CURLcode code) {
    return QString::fromUtf8(curl_easy_strerror(code));
}

} // namespace

SmtpSession::SmtpSession(TransferAbort &abort, QObject *parent) : QObject(parent), abort_(abort), curlTimer_(this) {
    curlTimer_.setSingleShot(true);
    connect(&curlTimer_, &QTimer::timeout, this, [this] { Act(CURL_SOCKET_TIMEOUT, 0); });
}

SmtpSession::~SmtpSession() {
    End();
}

void SmtpSession::Send(quint64 id, const SmtpSettings &settings, const MimeMessage &message) {
    id_ = id;
    upload_ = message.text;
    uploaded_ = 0;
    lastReply_.reset();
    replyEnded_ = true;
    lastCode_ = 0;
    // On a connection kept from the last message there is no greeting.
    command_ = QStringLiteral("CONNECT");
    const QString failure = Start(settings, message);
    if (!failure.isEmpty()) {
        Fail(failure);
    }
}

QString SmtpSession::Start(const SmtpSettings &settings, const MimeMessage &message) {
    if (QString failure = MakeHandles(); !failure.isEmpty()) {
        return failure;
    }
    if (QString failure = Configure(settings, message); !failure.isEmpty()) {
        return failure;
    }
    const CURLMcode added = curl_multi_add_handle(multi_.get(), easy_.get());
    return added == CURLM_OK ? QString() : MultiError(added);
}

QString SmtpSession::MakeHandles() {
    if (multi_ != nullptr) {
        return {};
    }
    CurlMulti multi(curl_multi_init());
    CurlEasy easy(curl_easy_init());
    if (multi == nullptr || easy == nullptr) {
        return QStringLiteral("libcurl could not be set up");
    }
    for (CURLMcode code : {curl_multi_setopt(multi.get(), CURLMOPT_SOCKETFUNCTION, &SmtpSession::OnSocket),
                           curl_multi_setopt(multi.get(), CURLMOPT_SOCKETDATA, this),
                           curl_multi_setopt(multi.get(), CURLMOPT_TIMERFUNCTION, &SmtpSession::OnTimer),
                           curl_multi_setopt(multi.get(), CURLMOPT_TIMERDATA, this)}) {
        if (code != CURLM_OK) {
            return MultiError(code);
        }
    }
    multi_ = std::move(multi);
    easy_ = std::move(easy);
    return {};
}

QString SmtpSession::Configure(const SmtpSettings &settings, const MimeMessage &message) {
    CurlList recipients;
    for (const QByteArray &recipient : message.envelopeRecipients) {
        // The head stays the same once there is one; a failure leaves the list as it was.
        curl_slist *head = curl_slist_append(recipients.get(), Angled(recipient).constData());
        if (head == nullptr) {
            return EasyError(CURLE_OUT_OF_MEMORY);
        }
        if (recipients == nullptr) {
            recipients.reset(head);
        }
    }
    recipients_ = std::move(recipients);

    const QByteArray url = UrlOf(settings);
    const QByteArray sender = Angled(message.envelopeSender);
    const QByteArray username = settings.username.toUtf8();
    const QByteArray password = settings.password.toUtf8();
    const QByteArray certificateAuthorities = settings.certificateAuthorityFile.toLocal8Bit();
    const bool authenticate = !settings.username.isEmpty();
    errorText_[0] = '\0';

    // The first option curl refuses stops here: going on without it could
    // log in with another password or mail from another sender.
    CURLcode result = CURLE_OK;
    auto set = [this, &result](CURLoption option, auto value) {
        if (result == CURLE_OK) {
            result = curl_easy_setopt(easy_.get(), option, value);
        }
    };
    set(CURLOPT_URL, url.constData());
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
    set(CURLOPT_SERVER_RESPONSE_TIMEOUT, kReplyTimeoutSeconds);
    set(CURLOPT_LOW_SPEED_LIMIT, 1L);
    set(CURLOPT_LOW_SPEED_TIME, kStallSeconds);
    // A password never crosses the wire in the clear: with a login, TLS is a
    // must; without one it is used when the server offers it.
    set(CURLOPT_USE_SSL, authenticate ? CURLUSESSL_ALL : CURLUSESSL_TRY);
    set(CURLOPT_CAINFO, certificateAuthorities.isEmpty() ? nullptr : certificateAuthorities.constData());
    set(CURLOPT_USERNAME, authenticate ? username.constData() : nullptr);
    set(CURLOPT_PASSWORD, authenticate ? password.constData() : nullptr);
    set(CURLOPT_MAIL_FROM, sender.constData());
    set(CURLOPT_MAIL_RCPT, recipients_.get());
    set(CURLOPT_UPLOAD, 1L);
    set(CURLOPT_READFUNCTION, &SmtpSession::OnRead);
    set(CURLOPT_READDATA, this);
    set(CURLOPT_ERRORBUFFER, errorText_);
    // The server's replies come only through the debug callback, which curl
    // calls only when verbose; it goes there, never to stderr.
    set(CURLOPT_VERBOSE, 1L);
    set(CURLOPT_DEBUGFUNCTION, &SmtpSession::OnDebug);
    set(CURLOPT_DEBUGDATA, this);
    // What lets the main thread end a transfer at quit: the sockets, and the
    // progress callback that curl calls also while it blocks for a reply.
    set(CURLOPT_OPENSOCKETFUNCTION, &SmtpSession::OnOpenSocket);
    set(CURLOPT_OPENSOCKETDATA, this);
    set(CURLOPT_CLOSESOCKETFUNCTION, &SmtpSession::OnCloseSocket);
    set(CURLOPT_CLOSESOCKETDATA, this);
    set(CURLOPT_XFERINFOFUNCTION, &SmtpSession::OnProgress);
    set(CURLOPT_XFERINFODATA, this);
    set(CURLOPT_NOPROGRESS, 0L);
    // Nor does a slow name lookup hold up the quit: curl leaves its resolver
    // thread behind rather than waiting for it.
    set(CURLOPT_QUICK_EXIT, 1L);
    return result == CURLE_OK ? QString() : EasyError(result);
}

void SmtpSession::Fail(const QString &error) {
    End();
    emit Transferred(id_, JudgeTransfer(false, std::nullopt, false), SmtpReply{}, error);
}

void SmtpSession::End() {
    if (multi_ != nullptr) {
        // Cleaning up the multi closes the cached connection, which says QUIT
        // and waits for its reply: not for long, the mail is out and the
        // program may be quitting. curl hands a handle's time-outs to the
        // connection closer when the handle is added, so add it once more
        // with a short one. Should any step fail, the cleanup closes the
        // connection all the same, only with the longer wait.
        if (curl_multi_remove_handle(multi_.get(), easy_.get()) == CURLM_OK &&
            curl_easy_setopt(easy_.get(), CURLOPT_SERVER_RESPONSE_TIMEOUT, kGoodbyeTimeoutSeconds) == CURLE_OK &&
            curl_multi_add_handle(multi_.get(), easy_.get()) == CURLM_OK) {
            curl_multi_remove_handle(multi_.get(), easy_.get());
        }
    }
    easy_.reset();
    multi_.reset();
    recipients_.reset();
    curlTimer_.stop();
    for (const Watchers &watchers : std::as_const(watched_)) {
        Unwatch(watchers);
    }
    watched_.clear();
}

void SmtpSession::Unwatch(const Watchers &watchers) {
    // Perhaps inside a notifier's own signal: let the loop delete them.
    for (QSocketNotifier *notifier : {watchers.read, watchers.write}) {
        if (notifier != nullptr) {
            notifier->setEnabled(false);
            notifier->deleteLater();
        }
    }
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

int SmtpSession::OnProgress(void *session, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // Non-zero fails the transfer: curl then ends it without the end of data.
    return static_cast<SmtpSession *>(session)->abort_.Aborted() ? 1 : 0;
}

curl_socket_t SmtpSession::OnOpenSocket(void *session, curlsocktype, curl_sockaddr *address) {
    const int socket = ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
    if (socket < 0) {
        return CURL_SOCKET_BAD;
    }
    if (!static_cast<SmtpSession *>(session)->abort_.Opened(socket)) {
        ::close(socket);
        return CURL_SOCKET_BAD;
    }
    return socket;
}

int SmtpSession::OnCloseSocket(void *session, curl_socket_t socket) {
    static_cast<SmtpSession *>(session)->abort_.Closing(socket);
    return ::close(socket);
}

void SmtpSession::NoteIncoming(const QByteArray &line) {
    const int code = ReplyCodeOf(line);
    // The goodbye's reply says nothing about the message.
    if (code == 0 || command_ == QLatin1String("QUIT")) {
        return;
    }
    lastCode_ = code;
    if (replyEnded_ || !lastReply_) {
        lastReply_ = SmtpReply{code, ReplyTextOf(line), command_};
    } else if (lastReply_->text.size() < kReplyTextLimit) {
        lastReply_->text += QLatin1Char(' ') + ReplyTextOf(line);
    }
    replyEnded_ = EndsReply(line);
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
        Unwatch(watchers);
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
    const CURLMcode acted = curl_multi_socket_action(multi_.get(), socket, events, &running);
    if (acted != CURLM_OK) {
        Fail(MultiError(acted));
        return;
    }
    CollectFinished();
}

void SmtpSession::CollectFinished() {
    int pending = 0;
    while (CURLMsg *message = curl_multi_info_read(multi_.get(), &pending)) {
        if (message->msg != CURLMSG_DONE) {
            continue;
        }
        const CURLcode result = message->data.result;
        // Removed, not cleaned up: the connection stays for the next message.
        // A handle curl will not give back cannot be added again: start afresh.
        if (curl_multi_remove_handle(multi_.get(), easy_.get()) != CURLM_OK) {
            End();
        }
        const SmtpVerdict verdict = JudgeTransfer(result == CURLE_OK, lastReply_, IsTlsFailure(result));
        const QString error = QString::fromUtf8(errorText_[0] != '\0' ? errorText_ : curl_easy_strerror(result));
        emit Transferred(id_, verdict, lastReply_.value_or(SmtpReply{}), error);
        return;
    }
}
