#pragma once

#include "StatusCodes.h"
#include "UnsetValue.h"

#include <array>

// The nine alarm limits as the window holds them: temperature and dew point
// in degrees Celsius, humidity in percent, deviations as changes in those
// units.
struct AlarmLimits {
    double TempAlarmLowLimit = kUnsetValue;
    double TempAlarmHiLimit = kUnsetValue;
    double TempAlarmDevLimit = kUnsetValue;
    double RHAlarmLowLimit = kUnsetValue;
    double RHAlarmHiLimit = kUnsetValue;
    double RHAlarmDevLimit = kUnsetValue;
    double DPAlarmLowLimit = kUnsetValue;
    double DPAlarmHiLimit = kUnsetValue;
    double DPAlarmDevLimit = kUnsetValue;
};

// Listed in the order of their alarms; the value indexes per-quantity tables.
enum class AlarmQuantity { Temperature, Humidity, DewPoint };

// The test an alarm makes, which also chooses its picture.
enum class AlarmKind { Low, High, Deviation };

struct Alarm {
    int number; // 1 to 9, the order of testing
    int statusCode;
    AlarmQuantity quantity;
    AlarmKind kind;
    double AlarmLimits::*limit;

    friend bool operator==(const Alarm &, const Alarm &) = default;
};

// The nine alarms in the order in which they are tested.
inline constexpr std::array<Alarm, 9> kAlarms{{
    {1, ZOLM_ERROR_LOW_TEMP, AlarmQuantity::Temperature, AlarmKind::Low, &AlarmLimits::TempAlarmLowLimit},
    {2, ZOLM_ERROR_HI_TEMP, AlarmQuantity::Temperature, AlarmKind::High, &AlarmLimits::TempAlarmHiLimit},
    {3, ZOLM_ERROR_DEV_TEMP, AlarmQuantity::Temperature, AlarmKind::Deviation, &AlarmLimits::TempAlarmDevLimit},
    {4, ZOLM_ERROR_LOW_RH, AlarmQuantity::Humidity, AlarmKind::Low, &AlarmLimits::RHAlarmLowLimit},
    {5, ZOLM_ERROR_HI_RH, AlarmQuantity::Humidity, AlarmKind::High, &AlarmLimits::RHAlarmHiLimit},
    {6, ZOLM_ERROR_DEV_RH, AlarmQuantity::Humidity, AlarmKind::Deviation, &AlarmLimits::RHAlarmDevLimit},
    {7, ZOLM_ERROR_LOW_DP, AlarmQuantity::DewPoint, AlarmKind::Low, &AlarmLimits::DPAlarmLowLimit},
    {8, ZOLM_ERROR_HI_DP, AlarmQuantity::DewPoint, AlarmKind::High, &AlarmLimits::DPAlarmHiLimit},
    {9, ZOLM_ERROR_DEV_DP, AlarmQuantity::DewPoint, AlarmKind::Deviation, &AlarmLimits::DPAlarmDevLimit},
}};
