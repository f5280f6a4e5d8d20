/*
 * Turns an alarm number and the window's values into a finished e-mail. The number picks the alarm
 * and its texts; the alarm's quantity then picks the labels and readings, and its kind decides how
 * the limit is written and whether the previous reading follows. Readings arrive in both units and
 * are merely chosen, while low and high temperature and dew point limits arrive in Celsius and are
 * converted here. The text tables are matched to the alarms by position alone.
 */
#include "AlarmEmail.h"

#include "EmailRecipients.h"
#include "NumberMask.h"

#include <cstddef>

namespace {

const QString kLineEnd = QStringLiteral("\r\n");

// Row n - 1 belongs to alarm n, so the rows must keep the order of kAlarms: alarm 4 takes row 3,
// the low humidity texts.
struct AlarmTexts {
    QLatin1StringView subjectPrefix;
    QLatin1StringView setpointLabel;
};

// By alarm number.
constexpr std::array<AlarmTexts, 9> kAlarmTexts{{
    {QLatin1StringView("[Vapomon Low Temperature Alarm] "), QLatin1StringView("Low Temperature Alarm Setpoint = ")},
    {QLatin1StringView("[Vapomon High Temperature Alarm] "), QLatin1StringView("High Temperature Alarm Setpoint = ")},
    {QLatin1StringView("[Vapomon Temperature Deviation Alarm] "),
     QLatin1StringView("Temperature Deviation Alarm Setpoint = ")},
    {QLatin1StringView("[Vapomon Low Humidity Alarm] "), QLatin1StringView("Low Humidity Alarm Setpoint = ")},
    {QLatin1StringView("[Vapomon High Humidity Alarm] "), QLatin1StringView("High Humidity Alarm Setpoint = ")},
    {QLatin1StringView("[Vapomon Humidity Deviation Alarm] "),
     QLatin1StringView("Humidity Deviation Alarm Setpoint = ")},
    {QLatin1StringView("[Vapomon Low Dew Point Alarm] "), QLatin1StringView("Low Dew Point Alarm Setpoint = ")},
    {QLatin1StringView("[Vapomon High Dew Point Alarm] "), QLatin1StringView("High Dew Point Alarm Setpoint = ")},
    {QLatin1StringView("[Vapomon Dew Point Deviation Alarm] "),
     QLatin1StringView("Dew Point Deviation Alarm Setpoint = ")},
}};

// The reading label starts with the quote that closes the sensor's name in the body, as in 'Attic'
// temperature is.
struct QuantityTexts {
    QLatin1StringView readingLabel;
    QLatin1StringView previousLabel;
};

// By quantity.
constexpr std::array<QuantityTexts, 3> kQuantityTexts{{
    {QLatin1StringView("' temperature is: "), QLatin1StringView("Previous temperature was: ")},
    {QLatin1StringView("' relative humidity is: "), QLatin1StringView("Previous humidity was: ")},
    {QLatin1StringView("' dew point is: "), QLatin1StringView("Previous dew point was: ")},
}};

// A quantity as the e-mail shows it: in the display unit, but humidity
// always in percent.
struct ShownQuantity {
    // Tells Setpoint to convert a limit held in Celsius; it stays false for humidity, whose limit
    // is a percentage in either display unit.
    bool fahrenheit;
    double reading;
    double previous;
    QString unitText;
};

ShownQuantity Shown(AlarmQuantity quantity, const AlarmEmailValues &values) {
    // Only an exact "C" selects Celsius; every other text is treated as Fahrenheit.
    const bool celsius = values.Unit == QLatin1String("C");
    const QString degrees = celsius ? QStringLiteral(" deg C") : QStringLiteral(" deg F");
    // The rows must follow the order of AlarmQuantity's enumerators, because the quantity's value
    // is the index.
    const std::array<ShownQuantity, 3> byQuantity{{
        {!celsius, celsius ? values.TempC : values.TempF, celsius ? values.LastTempC : values.LastTempF, degrees},
        {false, values.RH, values.LastRH, QStringLiteral(" %")},
        {!celsius, celsius ? values.DewPtC : values.DewPtF, celsius ? values.LastDewPtC : values.LastDewPtF, degrees},
    }};
    return byQuantity[static_cast<std::size_t>(quantity)];
}

QString Setpoint(const Alarm &alarm, double limit, const ShownQuantity &shown, const QLocale &locale) {
    if (alarm.kind == AlarmKind::Deviation) {
        // A change is a number of degrees whatever the unit, so it is shown as held.
        const QString unit = alarm.quantity == AlarmQuantity::Humidity ? shown.unitText : QStringLiteral(" degree(s)");
        return FormatWithMask(limit, "###.#", locale) + unit;
    }
    // A low or high limit of 25 held in Celsius becomes 25 * 1.8 + 32 = 77 for a Fahrenheit
    // display.
    return FormatWithMask(shown.fahrenheit ? limit * 1.8 + 32.0 : limit, "-###.#", locale) + shown.unitText;
}

} // namespace

EmailMessage BuildAlarmEmail(int alarmNumber, const AlarmEmailValues &values, const QLocale &locale) {
    // at() throws std::out_of_range for a number outside 1 to 9, which protects the unchecked
    // index on the next line; 0 wraps to a huge index and is caught too.
    const Alarm &alarm = kAlarms.at(static_cast<std::size_t>(alarmNumber - 1));
    const AlarmTexts &texts = kAlarmTexts[static_cast<std::size_t>(alarmNumber - 1)];
    const QuantityTexts &quantityTexts = kQuantityTexts[static_cast<std::size_t>(alarm.quantity)];
    const ShownQuantity shown = Shown(alarm.quantity, values);

    EmailMessage message;
    for (const QString &address : SplitRecipients(values.AlarmEmailAddress)) {
        message.AddRecipient(address);
    }
    message.Subject = texts.subjectPrefix + values.AlarmEmailSubject;

    // alarm.limit is a pointer to member, so the same expression reads whichever of the nine
    // limits belongs to this alarm.
    QString body = texts.setpointLabel + Setpoint(alarm, values.limits.*alarm.limit, shown, locale) + kLineEnd;
    body += values.LastSampleText + QLatin1String(" Vapomon Sensor '") + values.SensorName +
            quantityTexts.readingLabel + FormatWithMask(shown.reading, "-###.00", locale) + shown.unitText + kLineEnd;
    if (alarm.kind == AlarmKind::Deviation) {
        body += quantityTexts.previousLabel + FormatWithMask(shown.previous, "-###.00", locale) + shown.unitText;
        // The humidity deviation e-mail has always ended without a line end;
        // receivers' filters may match its body as it stands.
        if (alarm.quantity != AlarmQuantity::Humidity) {
            body += kLineEnd;
        }
    }
    message.BodyPlainText = body;
    return message;
}
