#pragma once

#include "Deleter.h"
#include "MimeMessage.h"
#include "SmtpSettings.h"
#include "SmtpVerdict.h"

#include <QHash>
#include <QObject>
#include <QTimer>
#include <curl/curl.h>
#include <memory>
#include <optional>

class QSocketNotifier;
class TransferAbort;

// One SMTP connection, driven by libcurl's multi interface on the event loop
// of the thread it lives in (never the GUI's: curl blocks while it waits for
// the replies to the final "." and to QUIT). It takes one message at a time
// and answers each with its verdict; consecutive messages share the
// connection through one reused easy handle. It holds nothing the main thread
// touches but abort, which the main thread may pull at any time.
class SmtpSession : public QObject {
    Q_OBJECT

  public:
    explicit SmtpSession(TransferAbort &abort, QObject *parent = nullptr);
    ~SmtpSession() override;

  public slots:
    // Sends message with settings; answers with Transferred, also when curl
    // cannot even begin.
    void Send(quint64 id, const SmtpSettings &settings, const MimeMessage &message);
    // Says goodbye (QUIT) and closes the connection; nothing stays open.
    void End();

  signals:
    void Transferred(quint64 id, SmtpVerdict verdict, SmtpReply reply, QString error);

  private:
    using CurlMulti = std::unique_ptr<CURLM, Deleter<curl_multi_cleanup>>;
    using CurlEasy = std::unique_ptr<CURL, Deleter<curl_easy_cleanup>>;
    using CurlList = std::unique_ptr<curl_slist, Deleter<curl_slist_free_all>>;

    static int OnSocket(CURL *easy, curl_socket_t socket, int what, void *session, void *socketData);
    static int OnTimer(CURLM *multi, long timeoutMs, void *session);
    static int OnDebug(CURL *easy, curl_infotype type, char *data, size_t size, void *session);
    static size_t OnRead(char *buffer, size_t size, size_t count, void *session);
    static int OnProgress(void *session, curl_off_t, curl_off_t, curl_off_t, curl_off_t);
    static curl_socket_t OnOpenSocket(void *session, curlsocktype purpose, curl_sockaddr *address);
    static int OnCloseSocket(void *session, curl_socket_t socket);

    // Each gives curl's complaint, empty when all went well.
    QString Start(const SmtpSettings &settings, const MimeMessage &message);
    QString MakeHandles();
    QString Configure(const SmtpSettings &settings, const MimeMessage &message);

    // Ends the transfer as failed for the reason given and lets the
    // connection go, so that the next message starts afresh.
    void Fail(const QString &error);
    void Discard();
    void Watch(curl_socket_t socket, int what);
    void Act(curl_socket_t socket, int events);
    void CollectFinished();
    void NoteIncoming(const QByteArray &line);
    void NoteOutgoing(const QByteArray &line);

    struct Watchers {
        QSocketNotifier *read = nullptr;
        QSocketNotifier *write = nullptr;
    };
    void Unwatch(const Watchers &watchers);

    TransferAbort &abort_;
    CurlMulti multi_;
    CurlEasy easy_;
    CurlList recipients_;
    QHash<curl_socket_t, Watchers> watched_;
    QTimer curlTimer_;
    char errorText_[CURL_ERROR_SIZE] = {};

    // The transfer under way.
    quint64 id_ = 0;
    QByteArray upload_;
    qsizetype uploaded_ = 0;
    QString command_ = QStringLiteral("CONNECT");
    int lastCode_ = 0;
    bool replyEnded_ = true;
    std::optional<SmtpReply> lastReply_;
};
