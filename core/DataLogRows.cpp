#include "DataLogRows.h"

#include "LineBreaks.h"

#include <QStringList>

namespace {

const QLatin1Char kFieldSeparator('\t');

// Half a character (a surrogate without its partner, as left by a cut) has no
// UTF-8 form: written, it would come out as "?".
QString WithoutHalfCharacters(const QString &text) {
    QString whole;
    whole.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            whole += c;
            whole += text.at(++i);
        } else if (!c.isSurrogate()) {
            whole += c;
        }
    }
    return whole;
}

} // namespace

QString AsRowField(const QString &text) {
    return WithLineBreaksBlanked(WithoutHalfCharacters(text));
}

QString BuildDataRow(const DataRowFields &fields, bool skipUnits) {
    auto withUnit = [skipUnits](const QString &number, const QString &unit) {
        return skipUnits ? number : number + unit;
    };
    return QStringList{AsRowField(fields.sampleTime), AsRowField(fields.sensorName),
                       withUnit(fields.temperature, fields.temperatureUnit),
                       withUnit(fields.humidity, QStringLiteral("%")), withUnit(fields.dewPoint, fields.dewPointUnit)}
        .join(kFieldSeparator);
}

QString BuildErrorRow(const QString &timeOfWriting, const QString &sensorName, const QString &statusText) {
    return QStringList{AsRowField(timeOfWriting), AsRowField(sensorName), AsRowField(statusText)}.join(kFieldSeparator);
}
