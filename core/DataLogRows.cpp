/*
 * Builds the TAB-joined rows of the data log. Times, names and status texts pass through
 * AsRowField before the join, so that a TAB inside one of them cannot shift the columns after it.
 */
#include "DataLogRows.h"

#include "LineBreaks.h"
#include "WholeCharacters.h"

#include <QStringList>

namespace {

const QLatin1Char kFieldSeparator('\t');

} // namespace

QString AsRowField(const QString &text) {
    return WithLineBreaksBlanked(WithoutHalfCharacters(text));
}

QString BuildDataRow(const DataRowFields &fields, bool skipUnits) {
    // The unit shares its number's field instead of getting one of its own: 21.5 and C become
    // 21.5C, or 21.5 with skipUnits, so the row has five fields either way.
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
