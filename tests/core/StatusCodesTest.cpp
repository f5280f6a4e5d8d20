#include "StatusCodes.h"

#include <gtest/gtest.h>
#include <string>

TEST(StatusCodes, EveryErrorsLongTextBeginsWithItsConstant) {
    struct Expected {
        int code;
        const char *constant;
        const char *shortText;
    };
    const Expected table[] = {
        {2, "ZOLM_ERROR_ZOLMNOTFOUND", "ZOLM device not found"},
        {3, "ZOLM_ERROR_READTIMEOUT", "Read operation timed out"},
        {4, "ZOLM_ERROR_WRITEFAILED", "Write operation failed"},
        {5, "ZOLM_ERROR_READFAILED", "Read operation failed"},
        {6, "ZOLM_ERROR_RESULTOUTOFRANGE", "Temp or RH out of range"},
        {7, "ZOLM_ERROR_PARAMOUTOFRANGE", "Parameter out of range"},
        {64, "ZOLM_ERROR_CANTACCESS", "Can't access ZOLM device"},
        {65, "ZOLM_ERROR_NOTSUPPORTED", "Sensor not supported"},
        {66, "ZOLM_ERROR_BADSENSOR", "Sensor bad or not connected"},
        {128, "ZOLM_ERROR_LOW_TEMP", "Low temperature alarm"},
        {129, "ZOLM_ERROR_HI_TEMP", "Hi temperature alarm"},
        {130, "ZOLM_ERROR_DEV_TEMP", "Temperature deviation alarm"},
        {131, "ZOLM_ERROR_LOW_RH", "Low humidity alarm"},
        {132, "ZOLM_ERROR_HI_RH", "Hi humidity alarm"},
        {133, "ZOLM_ERROR_DEV_RH", "Humidity deviation alarm"},
        {134, "ZOLM_ERROR_LOW_DP", "Low dew point alarm"},
        {135, "ZOLM_ERROR_HI_DP", "Hi dew point alarm"},
        {136, "ZOLM_ERROR_DEV_DP", "Dew point deviation alarm"},
    };
    for (const Expected &expected : table) {
        auto status = FindStatus(expected.code);
        ASSERT_TRUE(status) << expected.code;
        EXPECT_TRUE(IsErrorStatus(expected.code));
        EXPECT_EQ(status->shortText, expected.shortText);
        EXPECT_EQ(std::string(status->longText).rfind(std::string(expected.constant) + ": ", 0), 0u)
            << status->longText;
    }
}

TEST(StatusCodes, NoAttemptAndSuccessAreNoErrors) {
    EXPECT_EQ(FindStatus(-1)->shortText, "");
    EXPECT_EQ(FindStatus(0)->shortText, "OK");
    EXPECT_FALSE(IsErrorStatus(-1));
    EXPECT_FALSE(IsErrorStatus(0));
    EXPECT_EQ(FindStatus(3)->longText, "ZOLM_ERROR_READTIMEOUT: ZOLM read operation timed out");
}

TEST(StatusCodes, CodesOutsideTheTableAreUnknown) {
    for (int code : {-2, 1, 8, 63, 67, 127, 137}) {
        EXPECT_FALSE(FindStatus(code)) << code;
    }
}
