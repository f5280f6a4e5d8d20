#pragma once

#include "Alarm.h"
#include "EmailMessage.h"

#include <QLocale>
#include <QString>

// What an alarm e-mail tells, as the window holds it.
struct AlarmEmailValues {
    QString AlarmEmailAddress;
    QString AlarmEmailSubject;
    QString Unit; // the display unit, "C" or "F"
    QString SensorName;
    QString LastSampleText; // the time of the last good sample, as short date, " ", long time
    double TempC = kUnsetValue;
    double TempF = kUnsetValue;
    double RH = kUnsetValue;
    double DewPtC = kUnsetValue;
    double DewPtF = kUnsetValue;
    double LastTempC = kUnsetValue;
    double LastTempF = kUnsetValue;
    double LastRH = kUnsetValue;
    double LastDewPtC = kUnsetValue;
    double LastDewPtF = kUnsetValue;
    AlarmLimits limits;
};

// The e-mail of alarm alarmNumber (1 to 9): to each address of
// AlarmEmailAddress, the alarm's prefix before the user's subject, and a body
// of the limit, the reading and, for a deviation, the previous reading, in
// the display unit and with locale's numbers. Lines end in CR LF.
EmailMessage BuildAlarmEmail(int alarmNumber, const AlarmEmailValues &values, const QLocale &locale);
