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
    EXPECT_EQ(BuildDataRow(Sample(QString()), false),
              QStringLiteral("12/31/26 1:22:17 AM UTC\t\t21.50C\t45.3%\t9.12C"));
}

TEST(DataRow, ANameCanNeitherAddFieldsNorSplitTheRow) {
    QString row = BuildDataRow(Sample(QStringLiteral("Cel\tlar\r\nNorth")), false);
    EXPECT_EQ(row.count(QLatin1Char('\t')), 4);
    EXPECT_FALSE(row.contains(QLatin1Char('\n')) || row.contains(QLatin1Char('\r')));
    EXPECT_TRUE(row.contains(QStringLiteral("\tCel lar  North\t")));
}

TEST(ErrorRow, HoldsTimeNameAndStatusText) {
    EXPECT_EQ(BuildErrorRow(QStringLiteral("12/31/26 1:22:17 AM UTC"), QStringLiteral("Cel\nlar"),
                            QStringLiteral("Read operation timed out")),
              QStringLiteral("12/31/26 1:22:17 AM UTC\tCel lar\tRead operation timed out"));
}
