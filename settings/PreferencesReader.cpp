#include "PreferencesReader.h"

#include "FileReference.h"
#include "WindowAttributes.h"

#include <QDomDocument>
#include <QDomElement>
#include <QDomNodeList>
#include <QXmlStreamReader>
#include <cmath>

namespace {

constexpr int kTemperatureUnitRows = 2;
constexpr int kSamplingIntervalRows = 12;
// ROOT and the elements that carry the settings.
constexpr int kDeepestElement = 2;

// QDomDocument takes time that grows with the square of the nesting: a file
// nested deeper than the format is refused before it sees it, by a pass that
// stops at the first element too deep. Errors are left to QDomDocument.
bool NestsTooDeep(const QByteArray &fileContents) {
    QXmlStreamReader reader(fileContents);
    reader.setNamespaceProcessing(false);
    int depth = 0;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement && ++depth > kDeepestElement) {
            return true;
        }
        if (token == QXmlStreamReader::EndElement) {
            --depth;
        }
    }
    return false;
}

bool ReadBoolean(const QDomElement &element, const char *name) {
    return element.attribute(QLatin1String(name)).compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

QString ReadText(const QDomElement &element, const char *name) {
    return element.attribute(QLatin1String(name));
}

// A decimal number cut to a whole one; text that is no number (the empty
// text too) gives 0, a row outside the list kNoRow.
int ReadRow(const QDomElement &element, const char *name, int rowCount) {
    bool isNumber = false;
    const double number = std::trunc(ReadText(element, name).toDouble(&isNumber));
    if (!isNumber) {
        return 0;
    }
    if (!(number >= 0 && number < rowCount)) {
        return kNoRow;
    }
    return static_cast<int>(number);
}

void ReadLimit(const QDomElement &element, const char *name, double &limit) {
    bool isNumber = false;
    // QString::toDouble reads the C locale's form whatever the user's locale is.
    const double number = ReadText(element, name).toDouble(&isNumber);
    if (isNumber && std::isfinite(number)) {
        limit = number;
    }
}

void ReadSwitches(const QDomElement &element, WindowSettings &window, const auto &attributes) {
    for (const SwitchAttribute &attribute : attributes) {
        window.*attribute.member = ReadBoolean(element, attribute.name);
    }
}

QString ReadFileReference(const QDomElement &element, const char *name) {
    const QString reference = ReadText(element, name);
    return reference.isEmpty() ? QString() : DecodeFileReference(reference);
}

ModuleSettings ReadModule(const QDomElement &element) {
    ModuleSettings module;
    module.autoStart = ReadBoolean(element, "AutoStart");
    module.skipLoggingUnits = ReadBoolean(element, "SkipLoggingUnits");
    module.smtpNeedAuth = ReadBoolean(element, "SMTPNeedAuth");
    module.smtpServer = ReadText(element, "SMTPServer");
    module.smtpUsername = ReadText(element, "SMTPUsername");
    module.mailFrom = ReadText(element, "SMTPMailFrom");
    module.olderFormPassword = QString::fromUtf8(QByteArray::fromBase64(ReadText(element, "SMTPPassword").toLatin1()));
    return module;
}

WindowSettings ReadWindow(const QDomElement &element, const WindowSettings &before) {
    WindowSettings window;
    for (const LimitAttribute &attribute : kLimitAttributes) {
        window.*attribute.member = before.*attribute.member;
    }
    ReadSwitches(element, window, kLogSwitchAttributes);
    ReadSwitches(element, window, kAlarmSwitchAttributes);
    window.sensorName = ReadText(element, "SensorName");
    window.alarmEmailAddress = ReadText(element, "AlarmEmailAddress");
    window.alarmEmailSubject = ReadText(element, "AlarmEmailSubject");
    window.samplingIntervalRow = ReadRow(element, "SamplingInterval", kSamplingIntervalRows);
    window.temperatureUnitRow = ReadRow(element, "TemperatureUnit", kTemperatureUnitRows);
    for (const LimitAttribute &attribute : kLimitAttributes) {
        ReadLimit(element, attribute.name, window.*attribute.member);
    }
    window.logFilePath = ReadFileReference(element, "LogFileFolderItem");
    window.alarmProgramPath = ReadFileReference(element, "AlarmProgramFolderItem");
    return window;
}

} // namespace

StoredPreferences ReadPreferences(const QByteArray &fileContents) {
    StoredPreferences stored;
    if (fileContents.size() > kPreferencesFileSizeBound || NestsTooDeep(fileContents)) {
        return stored;
    }
    QDomDocument document;
    // An entity that expands past the parser's bound fails here too.
    if (!document.setContent(fileContents)) {
        return stored;
    }
    stored.wellFormed = true;
    WindowSettings lastWindow;
    // The document element's name is not examined, only its direct children.
    const QDomNodeList children = document.documentElement().childNodes();
    for (int index = 0; index < children.size(); ++index) {
        const QDomElement element = children.item(index).toElement();
        if (element.tagName() == QLatin1String("Vapomon")) {
            stored.elements.emplace_back(ReadModule(element));
        } else if (element.tagName() == QLatin1String("ZOLM")) {
            lastWindow = ReadWindow(element, lastWindow);
            stored.elements.emplace_back(lastWindow);
        }
    }
    return stored;
}
