/*
 * Builds the preferences XML as one string: ROOT holding three elements, VERSIONS, Vapomon and
 * ZOLM, that carry their values in attributes alone. Switch and limit names come from the tables
 * the reader loops over too, and the settings' names, addresses and version texts go through
 * XmlSafeText before they reach the stream writer. Empty texts, empty paths and unset limits are
 * left out of the file.
 */
#include "PreferencesWriter.h"

#include "FileReference.h"
#include "WindowAttributes.h"
#include "XmlSafeText.h"

#include <QLocale>
#include <QXmlStreamWriter>

namespace {

QString BooleanText(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// The shortest text that reads back to the same double, in the C locale.
QString LimitText(double limit) {
    return QString::number(limit, 'g', QLocale::FloatingPointShortest);
}

// The stream writer escapes markup characters such as an ampersand itself; XmlSafeText handles the
// characters that no escape can carry.
void WriteText(QXmlStreamWriter &xml, const char *name, const QString &text) {
    xml.writeAttribute(QLatin1String(name), XmlSafeText(text));
}

// A missing attribute reads back as the empty text, so leaving it out loses nothing.
void WriteTextWhenSet(QXmlStreamWriter &xml, const char *name, const QString &text) {
    if (!text.isEmpty()) {
        WriteText(xml, name, text);
    }
}

void WriteSwitches(QXmlStreamWriter &xml, const WindowSettings &window, const auto &attributes) {
    for (const SwitchAttribute &attribute : attributes) {
        xml.writeAttribute(QLatin1String(attribute.name), BooleanText(window.*attribute.member));
    }
}

void WriteVersions(QXmlStreamWriter &xml, const Versions &versions) {
    // writeEmptyElement keeps the tag open for attributes, so they must be written before the next
    // element starts.
    xml.writeEmptyElement(QStringLiteral("VERSIONS"));
    xml.writeAttribute(QStringLiteral("PrefsVersion"), QStringLiteral("1.0"));
    WriteText(xml, "AppVersion", versions.appVersion);
    WriteText(xml, "DylibVersion", versions.dylibVersion);
}

void WriteModule(QXmlStreamWriter &xml, const ModuleSettings &module) {
    xml.writeEmptyElement(QStringLiteral("Vapomon"));
    xml.writeAttribute(QStringLiteral("AutoStart"), BooleanText(module.autoStart));
    xml.writeAttribute(QStringLiteral("SkipLoggingUnits"), BooleanText(module.skipLoggingUnits));
    xml.writeAttribute(QStringLiteral("SMTPNeedAuth"), BooleanText(module.smtpNeedAuth));
    WriteTextWhenSet(xml, "SMTPServer", module.smtpServer);
    WriteTextWhenSet(xml, "SMTPMailFrom", module.mailFrom);
    // With authentication off the user name stays out of the file, so it reads back empty.
    if (module.smtpNeedAuth) {
        WriteTextWhenSet(xml, "SMTPUsername", module.smtpUsername);
    }
}

void WriteWindow(QXmlStreamWriter &xml, const WindowSettings &window) {
    xml.writeEmptyElement(QStringLiteral("ZOLM"));
    xml.writeAttribute(QStringLiteral("UnitAddress"), QString::number(window.unitAddress));
    WriteTextWhenSet(xml, "SensorName", window.sensorName);
    xml.writeAttribute(QStringLiteral("TemperatureUnit"), QString::number(window.temperatureUnitRow));
    xml.writeAttribute(QStringLiteral("SamplingInterval"), QString::number(window.samplingIntervalRow));
    WriteSwitches(xml, window, kLogSwitchAttributes);
    WriteTextWhenSet(xml, "AlarmEmailAddress", window.alarmEmailAddress);
    WriteTextWhenSet(xml, "AlarmEmailSubject", window.alarmEmailSubject);
    WriteSwitches(xml, window, kAlarmSwitchAttributes);
    for (const LimitAttribute &attribute : kLimitAttributes) {
        const double limit = window.*attribute.member;
        // The comparison is exact: a limit of 0 is a real limit and is written.
        if (limit != kUnsetValue) {
            xml.writeAttribute(QLatin1String(attribute.name), LimitText(limit));
        }
    }
    if (!window.alarmProgramPath.isEmpty()) {
        xml.writeAttribute(QStringLiteral("AlarmProgramFolderItem"), EncodeFileReference(window.alarmProgramPath));
    }
    if (!window.logFilePath.isEmpty()) {
        xml.writeAttribute(QStringLiteral("LogFileFolderItem"), EncodeFileReference(window.logFilePath));
    }
}

} // namespace

QString PreferencesText(const ModuleSettings &module, const WindowSettings &window, const Versions &versions) {
    QString text;
    QXmlStreamWriter xml(&text);
    // Into a string the writer declares no encoding: the XML default, UTF-8, applies.
    xml.writeStartDocument(QStringLiteral("1.0"));
    xml.writeStartElement(QStringLiteral("ROOT"));
    WriteVersions(xml, versions);
    WriteModule(xml, module);
    WriteWindow(xml, window);
    // Closes ROOT and ends the text with the writer's own "\n".
    xml.writeEndDocument();
    // The writer escapes angle brackets inside attribute values, so this pair occurs only where
    // one tag ends and the next begins, and no value gets a line break.
    return text.replace(QStringLiteral("><"), QStringLiteral(">\n<"));
}
