/*
 * Drives FormatWithMask with tables of values and masks. In these cases a 0 after the point is a
 * decimal that is shown even when it is zero, while a # there vanishes when its digit is zero. The
 * signs before the point do not limit the integer digits, nor does a mask without a minus hide the
 * sign. One parameterised suite runs both tables in US English, and a separate test repeats a few
 * values in German.
 */
#include "NumberMask.h"

#include <gtest/gtest.h>

struct MaskCase {
    double value;
    const char *mask;
    const char *expected;
};

void PrintTo(const MaskCase &c, std::ostream *out) {
    *out << c.value << " with " << c.mask;
}

class MaskInEnglish : public testing::TestWithParam<MaskCase> {};

TEST_P(MaskInEnglish, FormatsAsShown) {
    const MaskCase &c = GetParam();
    EXPECT_EQ(FormatWithMask(c.value, c.mask, QLocale(QLocale::English, QLocale::UnitedStates)).toStdString(),
              c.expected);
}

// -0.004 rounds to zero at two decimals and must lose its sign, giving "0.00" and not "-0.00".
// 99.96 at one decimal carries into a third integer digit, "100.0".
INSTANTIATE_TEST_SUITE_P(Readings, MaskInEnglish,
                         testing::Values(MaskCase{23.8889, "-###.00", "23.89"}, MaskCase{75.00002, "-###.00", "75.00"},
                                         MaskCase{12.931360646859055, "-###.00", "12.93"},
                                         MaskCase{55.2764491643463, "-###.00", "55.28"},
                                         MaskCase{50.305557, "###.0", "50.3"}, MaskCase{-5.5, "-###.00", "-5.50"},
                                         MaskCase{0.5, "-###.00", "0.50"}, MaskCase{-0.5, "-###.00", "-0.50"},
                                         MaskCase{-0.004, "-###.00", "0.00"}, MaskCase{-0.04, "###.0", "0.0"},
                                         MaskCase{-9381.21031608, "###.0", "-9381.2"},
                                         MaskCase{614.2389000000001, "-###.00", "614.24"},
                                         MaskCase{1137.63002, "-###.00", "1137.63"}, MaskCase{99.96, "###.0", "100.0"},
                                         MaskCase{0.0, "###.0", "0.0"}));

// -3.04 rounds to -3.0, and with the zero the decimal point goes too, leaving "-3". 0.25 is exact
// in binary, so it is a true tie: it goes up to 0.3, not to the even 0.2.
INSTANTIATE_TEST_SUITE_P(Limits, MaskInEnglish,
                         testing::Values(MaskCase{21.5, "-###.#", "21.5"}, MaskCase{21.0, "-###.#", "21"},
                                         MaskCase{-3.04, "-###.#", "-3"}, MaskCase{0.25, "###.#", "0.3"},
                                         MaskCase{1234.0, "###.#", "1234"}));

// Grouping would turn the second value into "-1.234,50".
TEST(MaskInOtherLocales, UsesTheirDecimalSeparatorAndNoGrouping) {
    QLocale german(QLocale::German, QLocale::Germany);
    EXPECT_EQ(FormatWithMask(23.8889, "-###.00", german), QStringLiteral("23,89"));
    EXPECT_EQ(FormatWithMask(-1234.5, "-###.00", german), QStringLiteral("-1234,50"));
    EXPECT_EQ(FormatWithMask(50.305557, "###.0", german), QStringLiteral("50,3"));
}
