/*
 * Answers a script's request by comparing the event ID with a fixed list and returning one value
 * from the state it is given. The type held by the variant follows the ID: readings are double,
 * the error count is an integer, texts are strings and the alarm state is a bool. Nothing is
 * changed on the way.
 */
#include "ScriptingReply.h"

#include "NumberMask.h"

#include <cmath>
#include <string_view>

namespace {

// Masked in the C locale and read back in it, so that a comma locale cannot
// turn 21,50 into 0. A value without digits (a NaN dew point) stays as it is.
double Rounded(double value, std::string_view mask) {
    if (!std::isfinite(value)) {
        return value;
    }
    return FormatWithMask(value, mask, QLocale::c()).toDouble();
}

} // namespace

std::optional<ScriptingReply> AnswerScriptingRequest(const ScriptingState &state, const QString &eventClass,
                                                     const QString &eventID, const QLocale &locale) {
    if (eventClass != QLatin1String("misc")) {
        return std::nullopt;
    }
    if (eventID == QLatin1String("degc")) {
        return Rounded(state.TempC, "-###.00");
    }
    if (eventID == QLatin1String("degf")) {
        return Rounded(state.TempF, "-###.00");
    }
    if (eventID == QLatin1String("dptc")) {
        return Rounded(state.DewPtC, "-###.00");
    }
    if (eventID == QLatin1String("dptf")) {
        return Rounded(state.DewPtF, "-###.00");
    }
    if (eventID == QLatin1String("rhpc")) {
        // Humidity keeps one decimal, where temperatures and dew points keep two.
        return Rounded(state.RH, "###.0");
    }
    if (eventID == QLatin1String("errc")) {
        return state.SampleErrorCount;
    }
    if (eventID == QLatin1String("errt")) {
        return state.SampleStatusText;
    }
    if (eventID == QLatin1String("sdat")) {
        // Only this reply uses the locale argument.
        return locale.toString(state.LastSample.date(), QLocale::LongFormat) + QLatin1Char(' ') +
               locale.toString(state.LastSample.time(), QLocale::LongFormat);
    }
    if (eventID == QLatin1String("astt")) {
        return state.AlarmActive;
    }
    if (eventID == QLatin1String("snam")) {
        return state.SensorName;
    }
    return std::nullopt;
}
