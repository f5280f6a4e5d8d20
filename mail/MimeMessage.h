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

// Builds the message with GMime. Non-ASCII header text is encoded per
// RFC 2047; the body is UTF-8 text/plain. A sender holding a control
// character is left out (the envelope sender becomes empty); recipients
// holding one are dropped; in the subject and the header values they become
// blanks, so nothing can add a header or a recipient on the wire.
// Date is date; the Message-ID is made with domain.
MimeMessage BuildMimeMessage(const EmailMessage &message, const QDateTime &date, const QString &domain);
