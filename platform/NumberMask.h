#pragma once

#include <QLocale>
#include <QString>
#include <string_view>

// Formats value with a number mask such as "-###.00", "###.0" or "-###.#":
// "#" is a digit shown only when the value has it, "0" a digit always shown,
// "." the locale's decimal separator. The value is rounded to the mask's
// decimals. Beyond what the masks spell out: a value below 1 keeps its
// leading zero (0.50), every integer digit is shown, a negative value shows
// the locale's minus sign whether or not the mask has "-", and a value that
// rounds to zero shows none. No group separators. value must be finite.
QString FormatWithMask(double value, std::string_view mask, const QLocale &locale);
