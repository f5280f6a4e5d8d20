#pragma once

#include <cmath>

// Marks a reading, a previous reading or a limit that has no value yet; it is
// compared exactly, as it is stored exactly.
inline constexpr double kUnsetValue = -999.99;

// Whether value can be compared: neither unset nor NaN (the dew point of a
// humidity of 0 % or less).
inline bool HoldsValue(double value) {
    return value != kUnsetValue && !std::isnan(value);
}
