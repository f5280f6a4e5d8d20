// Showing the readings.
#include "Vapomon.h"

#include "DateText.h"
#include "NumberMask.h"

#include <QLabel>
#include <QLineEdit>
#include <cmath>

namespace {

// Refreshes the window's labels from the stored readings, unit, sensor name and sample time.
// UpdateUI tests TempC once to decide whether there is a sample at all, and Reading then checks
// each value by itself. LogToFile copies these labels, so they have to be refreshed before a data
// row is built.
const QString kNoTemperature = QStringLiteral("---.--");
const QString kNoHumidity = QStringLiteral("---.-");
const QString kNoSampleTime = QString(22, QLatin1Char('-'));

// A reading without a value (a NaN dew point) shows its label's dashes.
QString Reading(double value, std::string_view mask, const QString &dashes) {
    return std::isfinite(value) ? FormatWithMask(value, mask, QLocale()) : dashes;
}

} // namespace

void Vapomon::UpdateUI() {
    if (TempC == kUnsetValue) {
        TempUI->setText(kNoTemperature);
        DewPtUI->setText(kNoTemperature);
        RHUI->setText(kNoHumidity);
    } else {
        const bool celsius = Unit == QLatin1String("C");
        TempUI->setText(Reading(celsius ? TempC : TempF, "-###.00", kNoTemperature));
        DewPtUI->setText(Reading(celsius ? DewPtC : DewPtF, "-###.00", kNoTemperature));
        RHUI->setText(Reading(RH, "###.0", kNoHumidity));
    }
    TempUnit->setText(Unit);
    DPUnit->setText(Unit);
    ZOLMName->setText(SensorName);
    // An unset QDateTime has an invalid date whose year() is 0, so it shows dashes too.
    LastSampled->setText(LastSample.date().year() < 1970 ? kNoSampleTime : FormatDateTime(LastSample, QLocale()));
}
