/*
 * Builds sample settings and the preferences text made from them. The two Full functions fill
 * plain structs with fixed values, and FullPreferencesFile passes both, with the fixed version
 * texts, to PreferencesText and encodes the result as UTF-8. Nothing here keeps state, so a test
 * may change its copy without touching another's.
 */
#include "SettingsFixtures.h"

#include "PreferencesWriter.h"

ModuleSettings FullModuleSettings() {
    ModuleSettings module;
    module.autoStart = true;
    module.skipLoggingUnits = true;
    module.smtpNeedAuth = true;
    module.smtpServer = QStringLiteral("smtp.example.org");
    module.mailFrom = QStringLiteral("\"Kühlraum\" <sensor@example.org>");
    module.smtpUsername = QStringLiteral("jörg&co@example.org");
    return module;
}

WindowSettings FullWindowSettings() {
    WindowSettings window;
    window.sensorName = QStringLiteral("Keller <Nord> & \"Süd\" 'x'><y");
    window.temperatureUnitRow = 1;
    window.samplingIntervalRow = 11;
    window.logErrorsToDataFile = true;
    window.logErrorsToSyslog = true;
    window.logDataToFile = true;
    window.alarmEmailAddress = QStringLiteral("a@example.org, b@example.org");
    // An XML reader turns a bare carriage return into a newline, so this one survives a round trip
    // only when it is written as a character reference.
    window.alarmEmailSubject = QStringLiteral("Alarm:\ttab\nline\rreturn <&>");
    window.alarmEmailEnabled = true;
    window.alarmTempEnabled = true;
    window.alarmRHEnabled = true;
    window.alarmDPEnabled = true;
    window.alarmErrEnabled = true;
    window.alarmLaunchExternalEnabled = true;
    window.alarmChangeIconEnabled = true;
    window.alarmAsErrorEnabled = true;
    window.tempAlarmHiLimit = 30.5;
    window.tempAlarmLowLimit = -40;
    // In doubles this sum is 0.30000000000000004, not 0.3, so a text form needs 17 significant
    // digits to give the same value back.
    window.tempAlarmDevLimit = 0.1 + 0.2;
    window.rhAlarmHiLimit = 95;
    window.rhAlarmLowLimit = 0;
    window.rhAlarmDevLimit = 1e-300;
    window.dpAlarmHiLimit = 1e21;
    window.dpAlarmLowLimit = -999.9899999999999;
    window.dpAlarmDevLimit = 2.5;
    window.alarmProgramPath = QStringLiteral("/opt/Alarm Programme/sirene & blink <laut>");
    window.logFilePath = QStringLiteral("/home/jürgen/Messungen/Keller Nord/ein recht langer Ordnername/ZOLMLog.txt");
    return window;
}

Versions TestVersions() {
    return {QStringLiteral("1.0.0"), QStringLiteral("1.1.1 GCC v12.2 Universal Binary")};
}

QByteArray FullPreferencesFile() {
    return PreferencesText(FullModuleSettings(), FullWindowSettings(), TestVersions()).toUtf8();
}
