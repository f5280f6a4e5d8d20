/*
 * Counts a mask's required and optional decimals, lets the locale print the rounded absolute value
 * with both, then trims optional zeros and puts the sign in front.
 */
#include "NumberMask.h"

#include <cmath>

namespace {

struct Decimals {
    int required = 0;
    int optional = 0;
};

Decimals DecimalsOf(std::string_view mask) {
    Decimals decimals;
    auto point = mask.find('.');
    if (point == std::string_view::npos) {
        return decimals;
    }
    // Only places after the point count: ".0#" gives one required and one optional decimal.
    for (char place : mask.substr(point + 1)) {
        decimals.required += place == '0' ? 1 : 0;
        decimals.optional += place == '#' ? 1 : 0;
    }
    return decimals;
}

bool ShowsOnlyZeros(const QString &digits) {
    for (QChar c : digits) {
        if (c.isDigit() && c.digitValue() != 0) {
            return false;
        }
    }
    return true;
}

// Drops the optional decimals that are zero, and the separator with them
// when no decimal is left.
void TrimOptionalDecimals(QString &digits, int optional, int required, const QLocale &locale) {
    const QString zero = locale.zeroDigit();
    // At most the optional places go: 2 under ".0#" is printed as 2.00 and becomes 2.0, while
    // under ".#" it ends as 2.
    for (int i = 0; i < optional && digits.endsWith(zero); i++) {
        digits.chop(zero.size());
    }
    const QString point = locale.decimalPoint();
    if (required == 0 && digits.endsWith(point)) {
        digits.chop(point.size());
    }
}

} // namespace

QString FormatWithMask(double value, std::string_view mask, const QLocale &locale) {
    QLocale numbers(locale);
    numbers.setNumberOptions(QLocale::OmitGroupSeparator);
    const Decimals decimals = DecimalsOf(mask);

    QString digits = numbers.toString(std::fabs(value), 'f', decimals.required + decimals.optional);
    // Judged on the rounded digits, not on value: -0.004 under ".00" prints as 0.00 and gets no
    // sign.
    const bool negative = value < 0 && !ShowsOnlyZeros(digits);
    TrimOptionalDecimals(digits, decimals.optional, decimals.required, numbers);
    return negative ? numbers.negativeSign() + digits : digits;
}
