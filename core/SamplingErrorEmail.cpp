/*
 * Assembles the e-mail about a failed sample from texts the caller supplies; when addresses holds
 * only commas and blanks, the message comes back with no recipient added.
 */
#include "SamplingErrorEmail.h"

#include "EmailRecipients.h"

EmailMessage BuildSamplingErrorEmail(const QString &addresses, const QString &subject, const QString &longText) {
    EmailMessage message;
    for (const QString &address : SplitRecipients(addresses)) {
        message.AddRecipient(address);
    }
    message.Subject = QStringLiteral("[Vapomon Sampling Error Alarm] ") + subject;
    message.BodyPlainText = QStringLiteral("Sampling Error = '") + longText + QStringLiteral("'\r\n");
    return message;
}
