// Showing the readings.
#include "Vapomon.h"

#include "DateText.h"
#include "FittedText.h"
#include "NumberMask.h"

#include <QLabel>
#include <QLineEdit>
#include <cmath>

namespace {

const QString kNoTemperature = QStringLiteral("---.--");
const QString kNoHumidity = QStringLiteral("---.-");
const QString kNoSampleTime = QString(22, QLatin1Char('-'));

// A reading without a value (a NaN dew point) shows its label's dashes.
QString Reading(double value, std::string_view mask, const QString &dashes) {
    return std::isfinite(value) ? FormatWithMask(value, mask, QLocale()) : dashes;
}

} // namespace

void Vapomon::UpdateUI() {
    // A dew point far below zero in Fahrenheit, or a locale's long time
    // format, can be wider than its label.
    if (TempC == kUnset) {
        SetFittedText(TempUI, kNoTemperature);
        SetFittedText(DewPtUI, kNoTemperature);
        SetFittedText(RHUI, kNoHumidity);
    } else {
        const bool celsius = Unit == QLatin1String("C");
        SetFittedText(TempUI, Reading(celsius ? TempC : TempF, "-###.00", kNoTemperature));
        SetFittedText(DewPtUI, Reading(celsius ? DewPtC : DewPtF, "-###.00", kNoTemperature));
        SetFittedText(RHUI, Reading(RH, "###.0", kNoHumidity));
    }
    TempUnit->setText(Unit);
    DPUnit->setText(Unit);
    ZOLMName->setText(SensorName);
    SetFittedText(LastSampled, LastSample.date().year() < 1970 ? kNoSampleTime : FormatDateTime(LastSample, QLocale()));
}
