#include "SamplingErrorEmail.h"

EmailMessage BuildSamplingErrorEmail(const QString &addresses, const QString &subject, const QString &longText) {
    EmailMessage message;
    for (const QString &field : addresses.split(QLatin1Char(','))) {
        const QString address = field.trimmed();
        if (!address.isEmpty()) {
            message.AddRecipient(address);
        }
    }
    message.Subject = QStringLiteral("[Vapomon Sampling Error Alarm] ") + subject;
    message.BodyPlainText = QStringLiteral("Sampling Error = '") + longText + QStringLiteral("'\r\n");
    return message;
}
