#pragma once

#include <QString>
#include <optional>
#include <string_view>

// An alarm limit as the set-point fields show it: in the C locale ("." and
// "-" whatever the user's locale, the only characters the fields take), so
// that OK without an edit stores what was shown; empty when unset. A limit
// of 0 is a real limit and shows "0".
QString LimitText(double limit, std::string_view mask);

// The number a field's text holds, when it is one: an optional minus sign,
// then digits with an optional point, or a point and digits. A lone "-" or
// ".", or "1-2", holds none (reading them as 0 would arm a limit).
std::optional<double> LimitFromText(const QString &text);
