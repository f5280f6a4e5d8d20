/*
 * Calls the library with null records and null result buffers and checks that the parameter error
 * comes back and the caller's memory keeps its contents.
 */
#include "zolm.h"

#include <array>
#include <gtest/gtest.h>

TEST(Parameters, NullRecordOrResultIsRefusedAndNothingIsTouched) {
    std::array<unsigned char, 6> result{1, 2, 3, 4, 5, 6};
    EXPECT_EQ(GetZOLMHandle(nullptr, 0, nullptr), ZOLM_ERROR_PARAMOUTOFRANGE);
    EXPECT_EQ(ReleaseZOLMHandle(nullptr), ZOLM_ERROR_PARAMOUTOFRANGE);
    EXPECT_EQ(SampleZOLM(nullptr, result.data()), ZOLM_ERROR_PARAMOUTOFRANGE);
    EXPECT_EQ(result, (std::array<unsigned char, 6>{1, 2, 3, 4, 5, 6}));

    ZOLMHandle handle{};
    // A nonzero mark, so a refused call that cleared it would show.
    handle.reportReceived = 1;
    EXPECT_EQ(SampleZOLM(&handle, nullptr), ZOLM_ERROR_PARAMOUTOFRANGE);
    EXPECT_EQ(handle.reportReceived, 1);
}
