/*
 * Splits at commas, trims, and only then tests for empty, so a field of blanks gives no recipient.
 */
#include "EmailRecipients.h"

QStringList SplitRecipients(const QString &addresses) {
    QStringList recipients;
    for (const QString &field : addresses.split(QLatin1Char(','))) {
        const QString address = field.trimmed();
        if (!address.isEmpty()) {
            recipients.append(address);
        }
    }
    return recipients;
}
