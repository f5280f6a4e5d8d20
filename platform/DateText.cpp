/*
 * Formats date and time separately, because QLocale applies one format length to both.
 */
#include "DateText.h"

QString FormatDateTime(const QDateTime &moment, const QLocale &locale) {
    return locale.toString(moment.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
           locale.toString(moment.time(), QLocale::LongFormat);
}
