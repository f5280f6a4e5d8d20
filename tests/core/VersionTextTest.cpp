/*
 * Checks that BuildVersionText joins three numbers with dots, names the stages 0 to 3 in
 * parentheses and puts the build type last.
 */
#include "VersionText.h"

#include <gtest/gtest.h>

TEST(VersionText, NamesEachReleaseStage) {
    const std::pair<int, const char *> stages[] = {
        {0, "1.2.3 (Development) Universal Binary"},
        {1, "1.2.3 (Alpha) Universal Binary"},
        {2, "1.2.3 (Beta) Universal Binary"},
        {3, "1.2.3 (Release) Universal Binary"},
    };
    for (const auto &[stage, text] : stages) {
        EXPECT_EQ(BuildVersionText(1, 2, 3, stage, QStringLiteral("Universal Binary")), QString::fromLatin1(text));
    }
}

TEST(VersionText, KeepsEveryDigitAndAnEmptyBuildType) {
    // An empty build type still leaves the space that would precede it.
    EXPECT_EQ(BuildVersionText(10, 0, 12, 3, QString()), QStringLiteral("10.0.12 (Release) "));
}
