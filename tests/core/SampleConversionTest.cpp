/*
 * Checks that ConvertSample turns two raw 16-bit words into temperature, humidity and dew point
 * with exactly the expected doubles. ExpectSameDouble compares bit patterns, so a rearranged
 * formula fails as soon as it changes the last bit of a result. The expected values are
 * hexadecimal floating literals, which name a double without any decimal rounding.
 */
#include "SampleConversion.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>

namespace {

// Equal to the last bit, NaN equal to NaN.
void ExpectSameDouble(const char *what, double actual, double expected) {
    // NaN is unequal to everything, itself included, and its bits may vary, so it is only tested
    // for being NaN.
    if (std::isnan(expected)) {
        EXPECT_TRUE(std::isnan(actual)) << what << " = " << actual;
    } else {
        // Comparing bits also tells -0.0 from 0.0, which == treats as equal. Hexfloat output shows
        // a difference in the last bit that default printing would round away.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(actual), std::bit_cast<std::uint64_t>(expected))
            << what << " = " << std::hexfloat << actual << ", expected " << expected;
    }
}

} // namespace

struct ConversionCase {
    // Also becomes the suffix of the test's name in the suite below, so it must be unique and hold
    // only letters, digits and underscores.
    const char *name;
    std::uint16_t temperatureWord;
    std::uint16_t humidityWord;
    Readings expected;
};

void PrintTo(const ConversionCase &c, std::ostream *out) {
    *out << c.name;
}

class Conversion : public testing::TestWithParam<ConversionCase> {};

TEST_P(Conversion, GivesTheDoublesOfTheFormulaInItsOrder) {
    const ConversionCase &c = GetParam();
    Readings readings = ConvertSample(c.temperatureWord, c.humidityWord);
    ExpectSameDouble("TempC", readings.TempC, c.expected.TempC);
    ExpectSameDouble("TempF", readings.TempF, c.expected.TempF);
    ExpectSameDouble("RH", readings.RH, c.expected.RH);
    ExpectSameDouble("DewPtC", readings.DewPtC, c.expected.DewPtC);
    ExpectSameDouble("DewPtF", readings.DewPtF, c.expected.DewPtF);
}

// Expected for both dew points in the two cases whose humidity is negative, where the logarithm
// has no real value.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Expected values are the IEEE double results of the formula evaluated
// operation by operation (23.8889, 75.00002, 50.305557, 12.93136..., 55.27645...).
INSTANTIATE_TEST_SUITE_P(
    Words, Conversion,
    testing::Values(ConversionCase{"WorkedExample",
                                   6500,
                                   1500,
                                   {0x1.7e38ef34d6a16p+4, 0x1.2c00053e2d624p+6, 0x1.9271c7de5082dp+5,
                                    0x1.9dcdb4d7e1504p+3, 0x1.ba362afabefdcp+5}},
                    // 65535 squared enters exactly; the humidity falls far below 0.
                    ConversionCase{"LargestHumidityWord",
                                   6500,
                                   0xFFFF,
                                   {0x1.7e38ef34d6a16p+4, 0x1.2c00053e2d624p+6, -0x1.2529aeba326b6p+13, kNaN, kNaN}},
                    ConversionCase{"LargestTemperatureWord",
                                   0xFFFF,
                                   0,
                                   {0x1.331e94467381ep+9, 0x1.1c68523f67f4ep+10, 0x1.e4739b024f65cp+0,
                                    0x1.cae8e724654fbp+7, 0x1.bd04d00727fafp+8}},
                    ConversionCase{"ColdestReading",
                                   0,
                                   1500,
                                   {-0x1.48e3886594af5p+5, -0x1.4ffff583a53bap+5, 0x1.4ed82e44b6e94p+5,
                                    -0x1.87b60f8414d7fp+5, -0x1.c11482542584cp+5}},
                    // Just below 0 % at 25 degrees: no logarithm, so no dew point.
                    ConversionCase{"HumidityBelowZero",
                                   6611,
                                   98,
                                   {0x1.8ffb7e90ff972p+4, 0x1.33fdf8f473040p+6, -0x1.da67cce542da2p-5, kNaN, kNaN}}),
    [](const testing::TestParamInfo<ConversionCase> &info) { return info.param.name; });
