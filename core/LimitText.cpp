/*
 * Turns alarm limits into field text and back, in the C locale both ways, with kUnsetValue shown
 * as empty text.
 */
#include "LimitText.h"

#include "NumberMask.h"
#include "UnsetValue.h"

#include <QLocale>
#include <QRegularExpression>

QString LimitText(double limit, std::string_view mask) {
    if (limit == kUnsetValue) {
        return {};
    }
    return FormatWithMask(limit, mask, QLocale::c());
}

std::optional<double> LimitFromText(const QString &text) {
    static const QRegularExpression number(QStringLiteral("^-?(\\d+\\.?\\d*|\\.\\d+)$"));
    if (!number.match(text).hasMatch()) {
        return std::nullopt;
    }
    // \d also matches other scripts' digits, which the C locale does not read.
    bool ok = false;
    const double value = QLocale::c().toDouble(text, &ok);
    if (!ok) {
        return std::nullopt;
    }
    return value;
}
