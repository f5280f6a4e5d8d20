/*
 * Checks which characters AddressFieldTakes accepts, with one sweep over the codes 1 to 255 and a
 * few edge cases.
 */
#include "AddressKeys.h"

#include <gtest/gtest.h>
#include <string>

// Every code up to 255 at once, so that a range one off at either end shows.
TEST(AddressFieldTakes, TheUnquotedAddressCharactersTheCommaAndTheEditingKeys) {
    std::string taken;
    for (int code = 1; code < 256; code++) {
        if (AddressFieldTakes(QString(QChar(code)))) {
            // Control codes are spelled as numbers, to stay readable in a failure message.
            taken += code < 32 || code == 127 ? "<" + std::to_string(code) + ">" : std::string(1, char(code));
        }
    }
    EXPECT_EQ(taken, "<8><9><28><29><30><31>!#$%&'*+,-./"
                     "0123456789=?@ABCDEFGHIJKLMNOPQRSTUVWXYZ^_`abcdefghijklmnopqrstuvwxyz{|}~<127>");
}

TEST(AddressFieldTakes, JudgesTheFirstCharacterAndRefusesNone) {
    EXPECT_TRUE(AddressFieldTakes(QStringLiteral("a ")));
    EXPECT_FALSE(AddressFieldTakes(QStringLiteral(" a")));
    EXPECT_FALSE(AddressFieldTakes(QString()));
    // The code is 0x161, whose low byte is 'a': a test of that byte alone would take it.
    EXPECT_FALSE(AddressFieldTakes(QString(QChar(0x100 + 'a')))) << "no wrap-around to ASCII";
}
