#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

// A moment as the program writes it everywhere: the locale's short date, one
// blank, its long time.
QString FormatDateTime(const QDateTime &moment, const QLocale &locale);
