#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <cstdint>
#include <optional>
#include <variant>

// What a script may ask of the main window: its values as the last sampling
// tick left them.
struct ScriptingState {
    double TempC = 0;
    double TempF = 0;
    double DewPtC = 0;
    double DewPtF = 0;
    double RH = 0;
    int32_t SampleErrorCount = 0;
    QString SampleStatusText; // what the status label shows
    QDateTime LastSample;
    bool AlarmActive = false;
    QString SensorName;
};

using ScriptingReply = std::variant<double, int32_t, QString, bool>;

// The reply to the request (eventClass, eventID), or nothing for a class
// other than "misc" or an ID it does not have. The readings are rounded as
// their masks show them; "sdat" is in locale's long date and long time.
std::optional<ScriptingReply> AnswerScriptingRequest(const ScriptingState &state, const QString &eventClass,
                                                     const QString &eventID, const QLocale &locale);
