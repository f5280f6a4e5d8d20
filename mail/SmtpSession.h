#pragma once

#include "MimeMessage.h"
#include "SmtpSettings.h"
#include "SmtpVerdict.h"

#include <QHash>
#include <QObject>
#include <QTimer>
#include <curl/curl.h>
#include <optional>

class QSocketNotifier;

// One SMTP connection, driven by libcurl's multi interface on the event loop
// of the thread it lives in (never the GUI's: curl blocks while it waits for
// the replies to the final "." and to QUIT). It takes one message at a time
// and answers with its verdict; consecutive messages share the connection
// through one reused easy handle. It holds nothing the main thread touches.
class SmtpSession : public QObject {
    Q_OBJECT

  public:
    explicit SmtpSession(QObject *parent = nullptr);
    ~SmtpSession() override;

  public slots:
    // Sends message with settings; answers with Transferred.
    void Send(quint64 id, const SmtpSettings &settings, const MimeMessage &message);
    // Says goodbye (QUIT) and closes the connection; nothing stays open.
    void End();

  signals:
    void Transferred(quint64 id, SmtpVerdict verdict, SmtpReply reply, QString error);

  private:
    static int OnSocket(CURL *easy, curl_socket_t socket, int what, void *session, void *socketData);
    static int OnTimer(CURLM *multi, long timeoutMs, void *session);
    static int OnDebug(CURL *easy, curl_infotype type, char *data, size_t size, void *session);
    static size_t OnRead(char *buffer, size_t size, size_t count, void *session);

    void Watch(curl_socket_t socket, int what);
    void Act(curl_socket_t socket, int events);
    void CollectFinished();
    void NoteIncoming(const QByteArray &line);
    void NoteOutgoing(const QByteArray &line);

    struct Watchers {
        QSocketNotifier *read = nullptr;
        QSocketNotifier *write = nullptr;
    };

    CURLM *multi_ = nullptr;
    CURL *easy_ = nullptr;
    curl_slist *recipients_ = nullptr;
    QHash<curl_socket_t, Watchers> watched_;
    QTimer curlTimer_;
    char errorText_[CURL_ERROR_SIZE] = {};

    // The transfer under way.
    quint64 id_ = 0;
    QByteArray upload_;
    qsizetype uploaded_ = 0;
    QString command_ = QStringLiteral("CONNECT");
    int lastCode_ = 0;
    std::optional<SmtpReply> firstError_;
};
