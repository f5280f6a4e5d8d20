/*
 * Checks which alarms EvaluateAlarms fires for a set of switches, readings and limits. Cases start
 * from Inputs(), where nothing fires, and set what their alarm needs; the parameterized test then
 * compares the alarm numbers in order. One table covers the comparisons, a second the tests that
 * must be skipped because of a switch, an unset value or a NaN. The last test makes all nine
 * alarms fire at once and compares the complete Alarm values.
 */
#include "AlarmEvaluation.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

// Stands outside the unnamed namespace, next to Alarm's own, so that GoogleTest finds it when it
// prints a vector of alarms.
void PrintTo(const Alarm &alarm, std::ostream *out) {
    *out << "alarm " << alarm.number << " (" << alarm.statusCode << ")";
}

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// All three groups on, no limit set, readings of a good sample after an
// earlier one: each case sets what its alarm needs.
AlarmInputs Inputs() {
    // The previous readings equal the current ones, so the change is 0 and a deviation alarm needs
    // a case to move one of them.
    AlarmInputs inputs;
    inputs.AlarmTempEnabled = true;
    inputs.AlarmRHEnabled = true;
    inputs.AlarmDPEnabled = true;
    inputs.TempC = 21.0;
    inputs.RH = 45.0;
    inputs.DewPtC = 8.6;
    inputs.LastTempC = 21.0;
    inputs.LastRH = 45.0;
    inputs.LastDewPtC = 8.6;
    return inputs;
}

// Keeps the order of the alarms, so that comparing the numbers also checks the order in which they
// were fired.
std::vector<int> NumbersOf(const std::vector<Alarm> &alarms) {
    std::vector<int> numbers;
    for (const Alarm &alarm : alarms) {
        numbers.push_back(alarm.number);
    }
    return numbers;
}

// The inputs are complete, not a list of changes, so that a case can be evaluated without knowing
// how it was built.
struct EvaluationCase {
    const char *name;
    AlarmInputs inputs;
    std::vector<int> expected;
};

void PrintTo(const EvaluationCase &c, std::ostream *out) {
    *out << c.name;
}

// GoogleTest makes the test's name from this, so it must be unique within its table and hold only
// letters, digits and underscores.
std::string CaseName(const testing::TestParamInfo<EvaluationCase> &info) {
    return info.param.name;
}

// Each call changes a fresh copy of Inputs(), so no case sees the settings of another.
template <typename Change> AlarmInputs With(Change change) {
    AlarmInputs inputs = Inputs();
    change(inputs);
    return inputs;
}

class Evaluation : public testing::TestWithParam<EvaluationCase> {};

TEST_P(Evaluation, FiresTheExpectedAlarmsInTableOrder) {
    EXPECT_EQ(NumbersOf(EvaluateAlarms(GetParam().inputs)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Comparisons, Evaluation,
    testing::Values(
        EvaluationCase{"NoLimitSet", Inputs(), {}},
        EvaluationCase{"TemperatureEqualToHighLimit",
                       With([](AlarmInputs &in) {
                           // The high limit is strict: 30.0 at a limit of 30.0 stays quiet, while
                           // 30.01 in the next case fires.
                           in.limits.TempAlarmHiLimit = 30.0;
                           in.TempC = 30.0;
                       }),
                       {}},
        EvaluationCase{"TemperatureAboveHighLimit",
                       With([](AlarmInputs &in) {
                           in.limits.TempAlarmHiLimit = 30.0;
                           in.TempC = 30.01;
                       }),
                       {2}},
        EvaluationCase{
            "TemperatureEqualToLowLimit", With([](AlarmInputs &in) { in.limits.TempAlarmLowLimit = 21.0; }), {}},
        EvaluationCase{
            "TemperatureBelowLowLimit", With([](AlarmInputs &in) { in.limits.TempAlarmLowLimit = 21.01; }), {1}},
        EvaluationCase{"LowLimitZeroIsARealLimit",
                       With([](AlarmInputs &in) {
                           // A zero taken for "not set" would leave this case without its alarm.
                           in.limits.TempAlarmLowLimit = 0.0;
                           in.TempC = -0.5;
                       }),
                       {1}},
        // The limit counts Celsius degrees, as the readings do: counted in
        // Fahrenheit degrees (3.6) this change, or any above 1.1, would fire.
        EvaluationCase{"ChangeEqualToDeviationLimit",
                       With([](AlarmInputs &in) {
                           // 20, 22 and 2 are exact as doubles, so the change equals the limit
                           // with no rounding error to tip it over.
                           in.limits.TempAlarmDevLimit = 2.0;
                           in.LastTempC = 20.0;
                           in.TempC = 22.0;
                       }),
                       {}},
        EvaluationCase{"RiseAboveDeviationLimit",
                       With([](AlarmInputs &in) {
                           in.limits.TempAlarmDevLimit = 2.0;
                           in.LastTempC = 20.0;
                           in.TempC = 22.1;
                       }),
                       {3}},
        EvaluationCase{"FallAboveDeviationLimit",
                       With([](AlarmInputs &in) {
                           // The change is -2.1; its size is what counts, so a fall fires the same
                           // alarm as a rise.
                           in.limits.TempAlarmDevLimit = 2.0;
                           in.LastTempC = 20.0;
                           in.TempC = 17.9;
                       }),
                       {3}},
        EvaluationCase{"HumidityLimits",
                       With([](AlarmInputs &in) {
                           // The humidity stays at 45.0: below 45.5 fires 4, and a change of 5.0
                           // over the limit of 4.0 fires 6.
                           in.limits.RHAlarmLowLimit = 45.5;
                           in.limits.RHAlarmDevLimit = 4.0;
                           in.LastRH = 40.0;
                       }),
                       {4, 6}},
        EvaluationCase{"HumidityHighLimit", With([](AlarmInputs &in) { in.limits.RHAlarmHiLimit = 44.9; }), {5}},
        EvaluationCase{"DewPointLimits",
                       With([](AlarmInputs &in) {
                           // The dew point of 8.6 is above 8.5 and has changed by 0.6, more than
                           // 0.5, so 8 and 9 fire together.
                           in.limits.DPAlarmHiLimit = 8.5;
                           in.limits.DPAlarmDevLimit = 0.5;
                           in.LastDewPtC = 9.2;
                       }),
                       {8, 9}},
        EvaluationCase{"DewPointLowLimit", With([](AlarmInputs &in) { in.limits.DPAlarmLowLimit = 8.7; }), {7}},
        EvaluationCase{"HighBelowLowFiresBoth",
                       With([](AlarmInputs &in) {
                           // 21.0 is below 25.0 and above 15.0: the low and the high test are
                           // independent, and neither hides the other.
                           in.limits.TempAlarmLowLimit = 25.0;
                           in.limits.TempAlarmHiLimit = 15.0;
                       }),
                       {1, 2}},
        EvaluationCase{"TemperatureLowAndDewPointHigh",
                       With([](AlarmInputs &in) {
                           // The dew point limit is set first, yet alarm 1 must come before 8: the
                           // result follows the table and not the order of setting.
                           in.limits.DPAlarmHiLimit = 5.0;
                           in.limits.TempAlarmLowLimit = 22.0;
                       }),
                       {1, 8}}),
    CaseName);

INSTANTIATE_TEST_SUITE_P(
    SkippedTests, Evaluation,
    testing::Values(EvaluationCase{"GroupSwitchedOff",
                                   With([](AlarmInputs &in) {
                                       // With the switch on, 45.0 would fire all three: below 50,
                                       // above 40 and changed by 15. The temperature limit shows
                                       // that the other groups still run.
                                       in.AlarmRHEnabled = false;
                                       in.limits.RHAlarmLowLimit = 50.0;
                                       in.limits.RHAlarmHiLimit = 40.0;
                                       in.limits.RHAlarmDevLimit = 1.0;
                                       in.LastRH = 30.0;
                                       in.limits.TempAlarmLowLimit = 25.0;
                                   }),
                                   {1}},
                    EvaluationCase{"UnsetLimitIsNoLimit",
                                   With([](AlarmInputs &in) {
                                       in.limits.TempAlarmLowLimit = kUnsetValue;
                                       in.TempC = -1000.0;
                                   }),
                                   {}},
                    EvaluationCase{"OnlyTheExactUnsetValueIsUnset",
                                   With([](AlarmInputs &in) {
                                       // The unset value is matched exactly; a limit near it, such
                                       // as -999.98, is a real one and fires at -1000.
                                       in.limits.TempAlarmLowLimit = -999.98;
                                       in.TempC = -1000.0;
                                   }),
                                   {1}},
                    EvaluationCase{"FirstSampleHasNoPreviousReadings",
                                   With([](AlarmInputs &in) {
                                       // Only the deviation test needs the previous reading, so it
                                       // alone is skipped: 25.0 above 24.0 still fires 2.
                                       in.LastTempC = kUnsetValue;
                                       in.limits.TempAlarmDevLimit = 0.5;
                                       in.TempC = 25.0;
                                       in.limits.TempAlarmHiLimit = 24.0;
                                   }),
                                   {2}},
                    // Before the first good sample every set low limit would fire on every tick.
                    EvaluationCase{"NoGoodSampleYet",
                                   With([](AlarmInputs &in) {
                                       in = AlarmInputs{};
                                       // The assignment above replaced the whole struct, so the
                                       // groups are switched on again; what keeps the alarms quiet
                                       // must be the readings.
                                       in.AlarmTempEnabled = in.AlarmRHEnabled = in.AlarmDPEnabled = true;
                                       in.limits.TempAlarmLowLimit = 10.0;
                                       in.limits.RHAlarmLowLimit = 20.0;
                                       in.limits.DPAlarmLowLimit = -50.0;
                                       in.limits.TempAlarmDevLimit = 1.0;
                                   }),
                                   {}},
                    EvaluationCase{"UnsetCurrentReadingAfterAGoodOne",
                                   With([](AlarmInputs &in) {
                                       // The previous reading is still 21.0, so the current one
                                       // alone must stop both the low and the deviation test.
                                       in.TempC = kUnsetValue;
                                       in.limits.TempAlarmLowLimit = 10.0;
                                       in.limits.TempAlarmDevLimit = 1.0;
                                   }),
                                   {}},
                    // A humidity of 0 gives a NaN dew point; the other quantities are still tested.
                    EvaluationCase{"NaNDewPoint",
                                   With([](AlarmInputs &in) {
                                       in.RH = 0.0;
                                       // A NaN compares false with any number, so none of the
                                       // three dew point limits may fire, while a humidity of 0
                                       // below 10 still gives 4.
                                       in.DewPtC = kNaN;
                                       in.limits.DPAlarmLowLimit = -50.0;
                                       in.limits.DPAlarmHiLimit = 50.0;
                                       in.limits.DPAlarmDevLimit = 1.0;
                                       in.limits.RHAlarmLowLimit = 10.0;
                                   }),
                                   {4}},
                    EvaluationCase{"NaNPreviousDewPoint",
                                   With([](AlarmInputs &in) {
                                       // The current dew point is a good 8.6; here the previous
                                       // one alone makes the change NaN.
                                       in.LastDewPtC = kNaN;
                                       in.limits.DPAlarmDevLimit = 1.0;
                                   }),
                                   {}}),
    CaseName);

TEST(Evaluation, EveryAlarmFiresWithItsCodeAndKindInTableOrder) {
    // High limits below low ones and large changes: all nine hold at once.
    AlarmInputs inputs = Inputs();
    // Low, high, deviation for each quantity. The temperature of 21 is below 25, above 15 and has
    // moved by 9; the humidity of 45 and the dew point of 8.6 meet their three limits in the same
    // way.
    inputs.limits = {25.0, 15.0, 1.0, 50.0, 40.0, 1.0, 10.0, 5.0, 1.0};
    inputs.LastTempC = 30.0;
    inputs.LastRH = 30.0;
    inputs.LastDewPtC = 0.0;

    using enum AlarmQuantity;
    using enum AlarmKind;
    // The status code is the alarm number plus 127, from 128 for alarm 1 to 136 for alarm 9. The
    // last field names the limit that fired, so a row tied to the wrong limit shows even when its
    // number is right.
    const std::vector<Alarm> expected{
        {1, 128, Temperature, Low, &AlarmLimits::TempAlarmLowLimit},
        {2, 129, Temperature, High, &AlarmLimits::TempAlarmHiLimit},
        {3, 130, Temperature, Deviation, &AlarmLimits::TempAlarmDevLimit},
        {4, 131, Humidity, Low, &AlarmLimits::RHAlarmLowLimit},
        {5, 132, Humidity, High, &AlarmLimits::RHAlarmHiLimit},
        {6, 133, Humidity, Deviation, &AlarmLimits::RHAlarmDevLimit},
        {7, 134, DewPoint, Low, &AlarmLimits::DPAlarmLowLimit},
        {8, 135, DewPoint, High, &AlarmLimits::DPAlarmHiLimit},
        {9, 136, DewPoint, Deviation, &AlarmLimits::DPAlarmDevLimit},
    };
    EXPECT_EQ(EvaluateAlarms(inputs), expected);
}

} // namespace
