/*
 * Checks the emails that BuildAlarmEmail makes from an alarm number, a set of values and a locale.
 * Values() supplies one fixed set of readings and limits, and the parameterized test compares the
 * whole subject and body for the nine alarms in both units. The tests after it change one thing at
 * a time: the addresses, an empty or padded subject, an empty sensor name, the locale and the
 * alarm number.
 */
#include "AlarmEmail.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// A fixed locale keeps the decimal sign in the expected texts independent of the machine that runs
// the tests.
const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);

// Readings and limits whose texts differ in every unit, so that a value taken
// from the wrong member or unit shows.
AlarmEmailValues Values(const char *unit) {
    AlarmEmailValues values;
    // Two addresses in one text, with a blank after the comma, so that the recipients test covers
    // both the split and the blank.
    values.AlarmEmailAddress = QStringLiteral("ops@example.org, night@example.org");
    values.AlarmEmailSubject = QStringLiteral("Server room");
    values.Unit = QString::fromLatin1(unit);
    values.SensorName = QStringLiteral("Cellar");
    // The sample time is a finished text that goes into the body as it stands; the German case
    // expects it unchanged.
    values.LastSampleText = QStringLiteral("12/31/26 4:55:00 AM UTC");
    // Each reading is held in both units, and the pairs agree: 23.456 * 1.8 + 32 = 74.2208. The
    // extra decimals show the rounding to two places, 23.46 and 74.22.
    values.TempC = 23.456;
    values.TempF = 74.2208;
    values.RH = 45.678;
    // Rounds to -3.00, which shows that the sign and the trailing zeros are kept.
    values.DewPtC = -3.004;
    values.DewPtF = 26.5928;
    values.LastTempC = 20.1;
    values.LastTempF = 68.18;
    values.LastRH = 39.9;
    values.LastDewPtC = -5.5;
    values.LastDewPtF = 22.1;
    // The order is low, high, deviation for temperature, then humidity, then dew point, as the
    // alarm numbers run. It differs from kLimitAttributes, where the high limit comes first. The
    // temperature and dew point limits are in Celsius whatever the unit.
    values.limits = {18.5, 30.5, 2.0, 30.0, 60.4, 5.5, -1.5, 15.0, 1.2};
    return values;
}

// One row of the tables below: the alarm number and unit to build for, and the exact texts
// expected. The pointers refer to string literals, so they stay valid for the whole run.
struct EmailCase {
    int alarmNumber;
    const char *unit;
    const char *subject;
    const char *body;
};

// GoogleTest finds this overload through the type's namespace and shows the alarm and unit in
// place of the struct's raw bytes.
void PrintTo(const EmailCase &c, std::ostream *out) {
    *out << "alarm " << c.alarmNumber << " in " << c.unit;
}

class AlarmEmailText : public testing::TestWithParam<EmailCase> {};

// Runs once for each row of the three tables below. Comparing whole texts also pins down the line
// ends and the blanks.
TEST_P(AlarmEmailText, IsExactlyTheAlarmsText) {
    const EmailCase &c = GetParam();
    const EmailMessage message = BuildAlarmEmail(c.alarmNumber, Values(c.unit), kEnglish);
    // As std::string the text is compared by content with the literal and printed readably when it
    // differs.
    EXPECT_EQ(message.Subject.toStdString(), c.subject);
    EXPECT_EQ(message.BodyPlainText.toStdString(), c.body);
}

INSTANTIATE_TEST_SUITE_P(
    LowAlarms, AlarmEmailText,
    testing::Values(EmailCase{1, "C", "[Vapomon Low Temperature Alarm] Server room",
                              "Low Temperature Alarm Setpoint = 18.5 deg C\r\n"
                              "12/31/26 4:55:00 AM UTC Vapomon Sensor 'Cellar' temperature is: 23.46 deg C\r\n"},
                    EmailCase{1, "F", "[Vapomon Low Temperature Alarm] Server room",
                              "Low Temperature Alarm Setpoint = 65.3 deg F\r\n"
                              "12/31/26 4:55:00 AM UTC Vapomon Sensor 'Cellar' temperature is: 74.22 deg F\r\n"},
                    EmailCase{4, "C", "[Vapomon Low Humidity Alarm] Server room",
                              "Low Humidity Alarm Setpoint = 30 %\r\n"
                              "12/31/26 4:55:00 AM UTC Vapomon Sensor 'Cellar' relative humidity is: 45.68 %\r\n"},
                    EmailCase{4, "F", "[Vapomon Low Humidity Alarm] Server room",
                              "Low Humidity Alarm Setpoint = 30 %\r\n"
                              "12/31/26 4:55:00 AM UTC Vapomon Sensor 'Cellar' relative humidity is: 45.68 %\r\n"},
                    EmailCase{7, "C", "[Vapomon Low Dew Point Alarm] Server room",
                              "Low Dew Point Alarm Setpoint = -1.5 deg C\r\n"
                              "12/31/26 4:55:00 AM UTC Vapomon Sensor 'Cellar' dew point is: -3.00 deg C\r\n"},
                    EmailCase{7, "F", "[Vapomon Low Dew Point Alarm] Server room",
                              "Low Dew Point Alarm Setpoint = 29.3 deg F\r\n"
                              "12/31/26 4:55:00 AM UTC Vapomon Sensor 'Cellar' dew point is: 26.59 deg F\r\n"}));

// Alarms 2, 5 and 8, by the same rules: 30.5 becomes 86.9 and 15 becomes 59. The readings do not
// exceed these limits, which shows that the text is built for the number given without testing the
// alarm again.
INSTANTIATE_TEST_SUITE_P(
    HighAlarms, AlarmEmailText,
    testing::Values(EmailCase{2, "C", "[Vapomon High Temperature Alarm] Server room",
                              "High Temperature Alarm Setpoint = 30.5 deg C\r\n"
                              "12/31/26 4:55:00 AM UTC Vapomon Sensor 'Cellar' temperature is: 23.46 deg C\r\n"},
                    EmailCase{2, "F", "[Vapomon High Temperature Alarm] Server room",
                              "High Temperature Alarm Setpoint = 86.9 deg F\r\n"
                              "12/31/26 4:55:00 AM UTC Vapomon Sensor 'Cellar' temperature is: 74.22 deg F\r\n"},
                    EmailCase{5, "C", "[Vapomon High Humidity Alarm] Server room",
                              "High Humidity Alarm Setpoint = 60.4 %\r\n"
                              "12/31/26 4:55:00 AM UTC Vapomon Sensor 'Cellar' relative humidity is: 45.68 %\r\n"},
                    EmailCase{5, "F", "[Vapomon High Humidity Alarm] Server room",
                              "High Humidity Alarm Setpoint = 60.4 %\r\n"
                              "12/31/26 4:55:00 AM UTC Vapomon Sensor 'Cellar' relative humidity is: 45.68 %\r\n"},
                    EmailCase{8, "C", "[Vapomon High Dew Point Alarm] Server room",
                              "High Dew Point Alarm Setpoint = 15 deg C\r\n"
                              "12/31/26 4:55:00 AM UTC Vapomon Sensor 'Cellar' dew point is: -3.00 deg C\r\n"},
                    EmailCase{8, "F", "[Vapomon High Dew Point Alarm] Server room",
                              "High Dew Point Alarm Setpoint = 59 deg F\r\n"
                              "12/31/26 4:55:00 AM UTC Vapomon Sensor 'Cellar' dew point is: 26.59 deg F\r\n"}));

// Deviation limits are shown as held in either unit; the humidity body alone
// ends without a line end.
INSTANTIATE_TEST_SUITE_P(
    DeviationAlarms, AlarmEmailText,
    testing::Values(EmailCase{3, "C", "[Vapomon Temperature Deviation Alarm] Server room",
                              "Temperature Deviation Alarm Setpoint = 2 degree(s)\r\n"
                              "12/31/26 4:55:00 AM UTC Vapomon Sensor 'Cellar' temperature is: 23.46 deg C\r\n"
                              "Previous temperature was: 20.10 deg C\r\n"},
                    EmailCase{3, "F", "[Vapomon Temperature Deviation Alarm] Server room",
                              "Temperature Deviation Alarm Setpoint = 2 degree(s)\r\n"
                              "12/31/26 4:55:00 AM UTC Vapomon Sensor 'Cellar' temperature is: 74.22 deg F\r\n"
                              "Previous temperature was: 68.18 deg F\r\n"},
                    EmailCase{6, "C", "[Vapomon Humidity Deviation Alarm] Server room",
                              "Humidity Deviation Alarm Setpoint = 5.5 %\r\n"
                              "12/31/26 4:55:00 AM UTC Vapomon Sensor 'Cellar' relative humidity is: 45.68 %\r\n"
                              "Previous humidity was: 39.90 %"},
                    EmailCase{6, "F", "[Vapomon Humidity Deviation Alarm] Server room",
                              "Humidity Deviation Alarm Setpoint = 5.5 %\r\n"
                              "12/31/26 4:55:00 AM UTC Vapomon Sensor 'Cellar' relative humidity is: 45.68 %\r\n"
                              "Previous humidity was: 39.90 %"},
                    EmailCase{9, "C", "[Vapomon Dew Point Deviation Alarm] Server room",
                              "Dew Point Deviation Alarm Setpoint = 1.2 degree(s)\r\n"
                              "12/31/26 4:55:00 AM UTC Vapomon Sensor 'Cellar' dew point is: -3.00 deg C\r\n"
                              "Previous dew point was: -5.50 deg C\r\n"},
                    EmailCase{9, "F", "[Vapomon Dew Point Deviation Alarm] Server room",
                              "Dew Point Deviation Alarm Setpoint = 1.2 degree(s)\r\n"
                              "12/31/26 4:55:00 AM UTC Vapomon Sensor 'Cellar' dew point is: 26.59 deg F\r\n"
                              "Previous dew point was: 22.10 deg F\r\n"}));

// The recipients come out without the comma and the blank that separate them in the settings text.
TEST(AlarmEmail, GoesToEachAddressInOrder) {
    EXPECT_EQ(BuildAlarmEmail(5, Values("C"), kEnglish).Recipients,
              (QStringList{QStringLiteral("ops@example.org"), QStringLiteral("night@example.org")}));
}

// The blank belongs to the prefix, so it stays at the end when the user's subject is empty.
TEST(AlarmEmail, EmptySubjectLeavesThePrefixWithItsBlank) {
    AlarmEmailValues values = Values("C");
    values.AlarmEmailSubject.clear();
    EXPECT_EQ(BuildAlarmEmail(9, values, kEnglish).Subject, QStringLiteral("[Vapomon Dew Point Deviation Alarm] "));
}

// The prefix's blank and the user's own leading blank both stay, which gives two in a row; the
// trailing one stays too.
TEST(AlarmEmail, UserSubjectIsNotTrimmed) {
    AlarmEmailValues values = Values("C");
    values.AlarmEmailSubject = QStringLiteral(" Cellar ");
    EXPECT_EQ(BuildAlarmEmail(4, values, kEnglish).Subject, QStringLiteral("[Vapomon Low Humidity Alarm]  Cellar "));
}

// Only the part around the name is compared, as the table above covers the rest of the body.
TEST(AlarmEmail, EmptySensorNameLeavesTheQuotesTogether) {
    AlarmEmailValues values = Values("C");
    values.SensorName.clear();
    EXPECT_TRUE(BuildAlarmEmail(1, values, kEnglish)
                    .BodyPlainText.contains(QStringLiteral(" Vapomon Sensor '' temperature is: 23.46 deg C\r\n")));
}

// The setpoint and the reading both take the German decimal comma: -1,5 and -3,00.
TEST(AlarmEmail, NumbersFollowTheLocale) {
    EXPECT_EQ(BuildAlarmEmail(7, Values("C"), QLocale(QLocale::German, QLocale::Germany)).BodyPlainText,
              QStringLiteral("Low Dew Point Alarm Setpoint = -1,5 deg C\r\n"
                             "12/31/26 4:55:00 AM UTC Vapomon Sensor 'Cellar' dew point is: -3,00 deg C\r\n"));
}

// 0 and 10 lie just outside the range 1 to 9 on either side; both must throw instead of giving an
// empty or a wrong email.
TEST(AlarmEmail, OnlyTheNineAlarmsHaveTexts) {
    EXPECT_THROW(BuildAlarmEmail(0, Values("C"), kEnglish), std::out_of_range);
    EXPECT_THROW(BuildAlarmEmail(10, Values("C"), kEnglish), std::out_of_range);
}

} // namespace
