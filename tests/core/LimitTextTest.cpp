/*
 * Covers both directions between a limit and its text: LimitText writes the number by a mask and
 * gives empty text for the unset value, and LimitFromText reads it back or gives nullopt.
 */
#include "LimitText.h"

#include "UnsetValue.h"

#include <QLocale>
#include <gtest/gtest.h>
#include <optional>

TEST(LimitText, ShowsInTheCLocaleWhateverTheUsersLocale) {
    // Under a German default a locale-aware format would show "-10,6".
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const struct {
        double limit;
        const char *mask;
        const char *text;
    } cases[] = {
        {-10.55, "-###.#", "-10.6"},
        {0.0, "-###.#", "0"}, // a real limit, not unset
        {2.0, "###.#", "2"},
        {kUnsetValue, "-###.#", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(LimitText(c.limit, c.mask), QString::fromUtf8(c.text));
    }
    // The default locale belongs to the whole process, so later tests in the same program would
    // otherwise run under the German one.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

// The whole text must be a number; fractions are fine. Blanks are not trimmed, and a comma is no
// decimal separator.
TEST(LimitFromText, ReadsOnlyWholeNumbers) {
    const struct {
        const char *text;
        std::optional<double> number;
    } cases[] = {
        {"5", 5.0},
        {"-10.5", -10.5},
        {"100.1", 100.1},
        {"5.", 5.0},
        {".5", 0.5},
        {"-.5", -0.5},
        {"0", 0.0},
        {"-", std::nullopt},
        {".", std::nullopt},
        {"1-2", std::nullopt},
        {"1.2.3", std::nullopt},
        {"--1", std::nullopt},
        {"1,5", std::nullopt},
        {" 5", std::nullopt},
        {"\u0665", std::nullopt}, // an Arabic-Indic five
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(LimitFromText(QString::fromUtf8(c.text)), c.number);
    }
}
