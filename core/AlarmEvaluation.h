#pragma once

#include "Alarm.h"

#include <vector>

// What the alarm tests look at. Temperatures in degrees Celsius, humidity in
// percent: the display unit takes no part in the tests.
struct AlarmInputs {
    bool AlarmTempEnabled = false;
    bool AlarmRHEnabled = false;
    bool AlarmDPEnabled = false;
    AlarmLimits limits;
    double TempC = kUnsetValue;
    double RH = kUnsetValue;
    double DewPtC = kUnsetValue;
    double LastTempC = kUnsetValue;
    double LastRH = kUnsetValue;
    double LastDewPtC = kUnsetValue;
};

// The alarms that fire, in the order of testing. Each compares strictly (a
// reading equal to its limit raises nothing) and is skipped when its group is
// off or a value it needs holds none: the limit, the previous reading of a
// deviation, or the current reading, which is unset until the first good
// sample and NaN for the dew point of a dry sensor.
std::vector<Alarm> EvaluateAlarms(const AlarmInputs &inputs);
