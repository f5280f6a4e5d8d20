/*
 * Checks the layout of the version text and that nothing is written past its terminating zero.
 */
#include "zolm.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

class VersionBuffer : public testing::TestWithParam<size_t> {};

TEST_P(VersionBuffer, HoldsExactly32CharactersAndAZero) {
    std::vector<char> buffer(GetParam(), '\x55');
    ASSERT_EQ(GetDylibVersion(buffer.data()), ZOLM_SUCCESS);

    std::string text(buffer.data());
    ASSERT_EQ(text.size(), 32u);
    EXPECT_EQ(text.substr(0, 6), "1.1.1 ");
    // The parts add up to the 32 characters: 6 for the number, 9 for the environment, 17 here.
    EXPECT_EQ(text.substr(15), " Universal Binary");
    // The build environment's 9 characters are whole words, not a cut.
    std::string environment = text.substr(6, 9);
    EXPECT_NE(environment.front(), ' ');
    EXPECT_NE(environment.back(), ' ');
    for (size_t i = 33; i < buffer.size(); i++) {
        EXPECT_EQ(buffer[i], '\x55') << "byte " << i << " was written";
    }
}

// With 64 bytes, 33 to 63 must keep their fill; 33 is the exact fit.
INSTANTIATE_TEST_SUITE_P(BufferSizes, VersionBuffer, testing::Values(64u, 33u));

TEST(Version, NullBufferIsRefused) {
    EXPECT_EQ(GetDylibVersion(nullptr), ZOLM_ERROR_PARAMOUTOFRANGE);
}
