/*
 * Tests one set of readings against the alarm table and returns the alarms that hold. Readings are
 * grouped by quantity first, so an alarm finds its switch and values by index and its limit
 * through a member pointer.
 */
#include "AlarmEvaluation.h"

#include <cmath>
#include <cstddef>

namespace {

struct QuantityReadings {
    bool enabled;
    double current;
    double previous;
};

bool Fires(AlarmKind kind, double limit, const QuantityReadings &readings) {
    if (!HoldsValue(limit) || !HoldsValue(readings.current)) {
        return false;
    }
    if (kind == AlarmKind::Low) {
        return readings.current < limit;
    }
    if (kind == AlarmKind::High) {
        return readings.current > limit;
    }
    // Counts a change in either direction: with a limit of 5, going from 50 to 44 fires, but 50 to
    // 45 does not.
    return HoldsValue(readings.previous) && std::fabs(readings.current - readings.previous) > limit;
}

} // namespace

std::vector<Alarm> EvaluateAlarms(const AlarmInputs &inputs) {
    const std::array<QuantityReadings, 3> byQuantity{{
        {inputs.AlarmTempEnabled, inputs.TempC, inputs.LastTempC},
        {inputs.AlarmRHEnabled, inputs.RH, inputs.LastRH},
        {inputs.AlarmDPEnabled, inputs.DewPtC, inputs.LastDewPtC},
    }};
    std::vector<Alarm> fired;
    for (const Alarm &alarm : kAlarms) {
        const QuantityReadings &readings = byQuantity[static_cast<std::size_t>(alarm.quantity)];
        if (readings.enabled && Fires(alarm.kind, inputs.limits.*alarm.limit, readings)) {
            fired.push_back(alarm);
        }
    }
    return fired;
}
