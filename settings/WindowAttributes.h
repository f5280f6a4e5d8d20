/*
 * Ties each attribute name to the WindowSettings member that holds its value, in three constant
 * tables. The reader and the writer loop over them and reach the value through the member pointer,
 * so a new row takes effect in both directions.
 */
#pragma once

#include "Preferences.h"

#include <array>

// The window's switches and limits under their attribute names, in the
// file's order, so that the writer and the reader cannot drift apart.

struct SwitchAttribute {
    const char *name;
    // A pointer to member names a field without an object, so one table serves any WindowSettings.
    bool WindowSettings::*member;
};

struct LimitAttribute {
    const char *name;
    double WindowSettings::*member;
};

// The count must match the rows: too many do not compile, too few leave rows with a null name.
inline constexpr std::array<SwitchAttribute, 3> kLogSwitchAttributes{{
    {"LogErrorsToDataFile", &WindowSettings::logErrorsToDataFile},
    {"LogErrorsToSyslog", &WindowSettings::logErrorsToSyslog},
    {"LogDataToFile", &WindowSettings::logDataToFile},
}};

// A table of its own, as the writer puts the email address and subject between the two groups.
inline constexpr std::array<SwitchAttribute, 8> kAlarmSwitchAttributes{{
    {"AlarmEmailEnabled", &WindowSettings::alarmEmailEnabled},
    {"AlarmTempEnabled", &WindowSettings::alarmTempEnabled},
    {"AlarmRHEnabled", &WindowSettings::alarmRHEnabled},
    {"AlarmDPEnabled", &WindowSettings::alarmDPEnabled},
    {"AlarmErrEnabled", &WindowSettings::alarmErrEnabled},
    {"AlarmLaunchExternalEnabled", &WindowSettings::alarmLaunchExternalEnabled},
    {"AlarmChangeIconEnabled", &WindowSettings::alarmChangeIconEnabled},
    {"AlarmAsErrorEnabled", &WindowSettings::alarmAsErrorEnabled},
}};

inline constexpr std::array<LimitAttribute, 9> kLimitAttributes{{
    {"TempAlarmHiLimit", &WindowSettings::tempAlarmHiLimit},
    {"TempAlarmLowLimit", &WindowSettings::tempAlarmLowLimit},
    {"TempAlarmDevLimit", &WindowSettings::tempAlarmDevLimit},
    {"RHAlarmHiLimit", &WindowSettings::rhAlarmHiLimit},
    {"RHAlarmLowLimit", &WindowSettings::rhAlarmLowLimit},
    {"RHAlarmDevLimit", &WindowSettings::rhAlarmDevLimit},
    {"DPAlarmHiLimit", &WindowSettings::dpAlarmHiLimit},
    {"DPAlarmLowLimit", &WindowSettings::dpAlarmLowLimit},
    {"DPAlarmDevLimit", &WindowSettings::dpAlarmDevLimit},
}};
