#pragma once

#include "EmailMessage.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

// What goes on the wire for one message: the envelope and the RFC 5322
// text (CR LF line ends, not yet dot-stuffed: the transport does that).
struct MimeMessage {
    QByteArray envelopeSender;            // for MAIL FROM, may be empty
    QList<QByteArray> envelopeRecipients; // for RCPT TO, in order
    QByteArray text;
};

// A new Message-ID (without its angle brackets) on domain, a host name.
QByteArray NewMessageId(const QString &domain);

// Builds the message with GMime. Non-ASCII header text is encoded per
// RFC 2047; the body is UTF-8 text/plain. The sender is read as one mailbox,
// "Name <a@b>" or a@b: the envelope takes its address, From its name too. An
// empty sender, or one that is no such mailbox or holds a control character,
// gives the null envelope sender and localSender (user@host) in From.
// Recipients holding a control character are dropped; in the subject and the
// header values they become blanks, so nothing can add a header or a
// recipient on the wire. Date is date, the Message-ID messageId.
MimeMessage BuildMimeMessage(const EmailMessage &message, const QDateTime &date, const QByteArray &messageId,
                             const QString &localSender);
