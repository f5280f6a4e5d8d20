#pragma once

#include "UnsetValue.h"

#include <QString>

// The settings the preferences file keeps, as plain values: the program maps
// them to its module and its main window.

// A list row that the file does not give: the list keeps its selection.
inline constexpr int kNoRow = -1;

// The application-wide settings.
struct ModuleSettings {
    bool autoStart = false;
    bool skipLoggingUnits = false;
    bool smtpNeedAuth = false;
    QString smtpServer;
    QString mailFrom;
    QString smtpUsername;
    // Read only: the password that older files held, decoded. It is never written.
    QString olderFormPassword;

    bool operator==(const ModuleSettings &) const = default;
};

// The main window's settings and the selections of its two lists.
struct WindowSettings {
    int unitAddress = 0;
    QString sensorName;
    int temperatureUnitRow = 0;
    int samplingIntervalRow = 4;
    bool logErrorsToDataFile = false;
    bool logErrorsToSyslog = false;
    bool logDataToFile = false;
    QString alarmEmailAddress;
    QString alarmEmailSubject;
    bool alarmEmailEnabled = false;
    bool alarmTempEnabled = false;
    bool alarmRHEnabled = false;
    bool alarmDPEnabled = false;
    bool alarmErrEnabled = false;
    bool alarmLaunchExternalEnabled = false;
    bool alarmChangeIconEnabled = false;
    bool alarmAsErrorEnabled = false;
    // Temperature and dew-point limits in degrees Celsius, whatever the display unit.
    double tempAlarmHiLimit = kUnsetValue;
    double tempAlarmLowLimit = kUnsetValue;
    double tempAlarmDevLimit = kUnsetValue;
    double rhAlarmHiLimit = kUnsetValue;
    double rhAlarmLowLimit = kUnsetValue;
    double rhAlarmDevLimit = kUnsetValue;
    double dpAlarmHiLimit = kUnsetValue;
    double dpAlarmLowLimit = kUnsetValue;
    double dpAlarmDevLimit = kUnsetValue;
    // Absolute paths; empty when none is chosen.
    QString alarmProgramPath;
    QString logFilePath;

    bool operator==(const WindowSettings &) const = default;
};

// Who wrote the file; nothing reads these back.
struct Versions {
    QString appVersion;
    QString dylibVersion;
};
