/*
 * Pins the exact text of the tab-separated rows that BuildDataRow and BuildErrorRow produce, and
 * the cleaning that AsRowField applies to free text. Sample supplies one fixed reading in which
 * just the name varies, so the expected rows differ only by the name or by the flag that drops the
 * units. The later cases pass names with control characters, line separators and halves of
 * surrogate pairs, none of which may change the number of fields or rows.
 */
#include "DataLogRows.h"

#include <gtest/gtest.h>

namespace {

DataRowFields Sample(QString name) {
    return {QStringLiteral("12/31/26 1:22:17 AM UTC"),
            std::move(name),
            QStringLiteral("21.50"),
            QStringLiteral("C"),
            QStringLiteral("45.3"),
            QStringLiteral("9.12"),
            QStringLiteral("C")};
}

} // namespace

TEST(DataRow, CarriesTheUnitsDirectlyAfterTheNumbers) {
    EXPECT_EQ(BuildDataRow(Sample(QStringLiteral("Cellar")), false),
              QStringLiteral("12/31/26 1:22:17 AM UTC\tCellar\t21.50C\t45.3%\t9.12C"));
}

TEST(DataRow, LeavesTheUnitsOutWhenAsked) {
    EXPECT_EQ(BuildDataRow(Sample(QStringLiteral("Cellar")), true),
              QStringLiteral("12/31/26 1:22:17 AM UTC\tCellar\t21.50\t45.3\t9.12"));
}

TEST(DataRow, AnEmptyNameLeavesAnEmptyField) {
    // The two tabs in a row keep the later columns in their places.
    EXPECT_EQ(BuildDataRow(Sample(QString()), false),
              QStringLiteral("12/31/26 1:22:17 AM UTC\t\t21.50C\t45.3%\t9.12C"));
}

TEST(DataRow, ANameCanNeitherAddFieldsNorSplitTheRow) {
    // Each of these ends a line for some reader: an editor, a terminal, a
    // Unicode-aware split.
    const char16_t *breakers[] = {u"\t",     u"\r",     u"\n",     u"\u0000", u"\u000b", u"\u000c",
                                  u"\u001b", u"\u007f", u"\u0085", u"\u2028", u"\u2029"};
    for (const char16_t *breaker : breakers) {
        // The length of 1 is given because one breaker is U+0000, which a search for the
        // terminator would take for an empty string.
        const QString name = QStringLiteral("Cel") + QString::fromUtf16(breaker, 1) + QStringLiteral("lar");
        SCOPED_TRACE(int(breaker[0]));
        EXPECT_EQ(BuildDataRow(Sample(name), false).toStdString(),
                  "12/31/26 1:22:17 AM UTC\tCel lar\t21.50C\t45.3%\t9.12C");
    }
}

TEST(DataRow, ANameCutInsideACharacterLosesTheHalf) {
    // This character takes two UTF-16 units, so left(1) is a lone high surrogate and right(1) a
    // lone low one.
    const QString grin = QStringLiteral("\U0001F600");
    const QString cut = QStringLiteral("Cellar ") + grin + grin.left(1);
    // As UTF-8 a half shows as "?".
    EXPECT_EQ(AsRowField(cut).toStdString(), "Cellar \U0001F600");
    EXPECT_EQ(AsRowField(grin.right(1) + QStringLiteral("Cellar")).toStdString(), "Cellar");
    // Whole pairs side by side must survive: the low half of the first meets the high half of the
    // second, yet neither is alone.
    EXPECT_EQ(AsRowField(grin + grin), grin + grin);
}

TEST(ErrorRow, HoldsTimeNameAndStatusText) {
    EXPECT_EQ(BuildErrorRow(QStringLiteral("12/31/26 1:22:17 AM UTC"), QStringLiteral("Cel\nlar"),
                            QStringLiteral("Read operation timed out")),
              QStringLiteral("12/31/26 1:22:17 AM UTC\tCel lar\tRead operation timed out"));
}
