#include "SampleConversion.h"

#include <cmath>

// Built with -ffp-contract=off: every product and sum is rounded on its own,
// in the order written, so the results are the same to the last bit wherever
// this runs.
Readings ConvertSample(std::uint16_t temperatureWord, std::uint16_t humidityWord) {
    const double SOT = temperatureWord;
    const double SORH = humidityWord;
    const double SORHSquared = SORH * SORH;

    const double T = SOT * 0.01 - 41.1111;
    const double RHlin = (-4.0 + 0.0405 * SORH) + (-2.8e-06 * SORHSquared);
    const double RHt = (T - 25.0) * (0.01 + 8e-05 * SORH) + RHlin;
    const double EW = (0.66077 + (7.5 * T) / (237.3 + T)) + (std::log(RHt) / std::log(10.0) - 2.0);
    const double DP = ((0.66077 - EW) * 237.3) / (EW - 8.16077);

    return Readings{T, T * 1.8 + 32.0, RHt, DP, DP * 1.8 + 32.0};
}
