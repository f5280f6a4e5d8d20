/*
 * Pins the status table code by code. FindStatus gives the short and long text of a known code and
 * a result that tests false for an unknown one, while IsErrorStatus tells errors from the two
 * codes that are none. The tests divide the codes accordingly: the errors in the blocks 2 to 7, 64
 * to 66 and 128 to 136, then -1 and 0, then numbers just outside these ranges.
 */
#include "StatusCodes.h"

#include <gtest/gtest.h>

TEST(StatusCodes, EveryErrorHasItsShortAndLongText) {
    struct Expected {
        int code;
        const char *shortText;
        // Spelled out for each code because it does not follow from the short text by one rule:
        // code 5 repeats it after the prefix, while code 65 adds words.
        const char *longText;
    };
    // From 128 on the codes run in threes, low, high and deviation, for temperature, humidity and
    // dew point in turn.
    const Expected table[] = {
        {2, "ZOLM device not found", "ZOLM_ERROR_ZOLMNOTFOUND: ZOLM device not found on USB bus"},
        {3, "Read operation timed out", "ZOLM_ERROR_READTIMEOUT: ZOLM read operation timed out"},
        {4, "Write operation failed", "ZOLM_ERROR_WRITEFAILED: ZOLM write operation failed"},
        {5, "Read operation failed", "ZOLM_ERROR_READFAILED: Read operation failed"},
        {6, "Temp or RH out of range", "ZOLM_ERROR_RESULTOUTOFRANGE: Temp or RH out of range"},
        {7, "Parameter out of range", "ZOLM_ERROR_PARAMOUTOFRANGE: Parameter out of range"},
        {64, "Can't access ZOLM device", "ZOLM_ERROR_CANTACCESS: Can't access ZOLM device"},
        {65, "Sensor not supported", "ZOLM_ERROR_NOTSUPPORTED: Sensor not supported on this ZOLM model"},
        {66, "Sensor bad or not connected", "ZOLM_ERROR_BADSENSOR: Sensor bad/failed or not connected"},
        {128, "Low temperature alarm", "ZOLM_ERROR_LOW_TEMP: Temperature below alarm point"},
        {129, "Hi temperature alarm", "ZOLM_ERROR_HI_TEMP: Temperature above alarm point"},
        {130, "Temperature deviation alarm", "ZOLM_ERROR_DEV_TEMP: Temperature deviation greater than alarm point"},
        {131, "Low humidity alarm", "ZOLM_ERROR_LOW_RH: Humidity below alarm point"},
        {132, "Hi humidity alarm", "ZOLM_ERROR_HI_RH: Humidity above alarm point"},
        {133, "Humidity deviation alarm", "ZOLM_ERROR_DEV_RH: Humidity deviation greater than alarm point"},
        {134, "Low dew point alarm", "ZOLM_ERROR_LOW_DP: Dew point below alarm point"},
        {135, "Hi dew point alarm", "ZOLM_ERROR_HI_DP: Dew point above alarm point"},
        {136, "Dew point deviation alarm", "ZOLM_ERROR_DEV_DP: Dew point deviation greater than alarm point"},
    };
    for (const Expected &expected : table) {
        SCOPED_TRACE(expected.code);
        auto status = FindStatus(expected.code);
        // A missing entry ends the test here, before status is dereferenced; the trace names the
        // code.
        ASSERT_TRUE(status);
        EXPECT_TRUE(IsErrorStatus(expected.code));
        EXPECT_EQ(status->shortText, expected.shortText);
        EXPECT_EQ(status->longText, expected.longText);
    }
}

// Both codes have entries, so finding a status does not mean that there was an error;
// IsErrorStatus has to be asked. Neither has a long text, and only 0 has a short one.
TEST(StatusCodes, NoAttemptAndSuccessAreNoErrors) {
    EXPECT_EQ(FindStatus(-1)->shortText, "");
    EXPECT_EQ(FindStatus(0)->shortText, "OK");
    EXPECT_EQ(FindStatus(-1)->longText, "");
    EXPECT_EQ(FindStatus(0)->longText, "");
    EXPECT_FALSE(IsErrorStatus(-1));
    EXPECT_FALSE(IsErrorStatus(0));
}

TEST(StatusCodes, CodesOutsideTheTableAreUnknown) {
    // Each number borders on a known range: -2 lies below -1, 1 between 0 and 2, 8 after 7, 63 and
    // 67 around the middle block, 127 and 137 around the last.
    for (int code : {-2, 1, 8, 63, 67, 127, 137}) {
        EXPECT_FALSE(FindStatus(code)) << code;
    }
}
