#pragma once

#include <optional>
#include <string_view>

// One row of the program's status table: what the status label shows and
// what the system log and e-mails say.
struct StatusText {
    int code;
    std::string_view shortText;
    std::string_view longText; // begins with the constant's name; empty for -1 and 0
};

// The status codes the application itself adds to the library's.
enum ApplicationStatus : int {
    kStatusNeverSampled = -1,
    kStatusOK = 0,
    ZOLM_ERROR_LOW_TEMP = 128,
    ZOLM_ERROR_HI_TEMP = 129,
    ZOLM_ERROR_DEV_TEMP = 130,
    ZOLM_ERROR_LOW_RH = 131,
    ZOLM_ERROR_HI_RH = 132,
    ZOLM_ERROR_DEV_RH = 133,
    ZOLM_ERROR_LOW_DP = 134,
    ZOLM_ERROR_HI_DP = 135,
    ZOLM_ERROR_DEV_DP = 136,
};

// The row of code, or nothing for a code the table does not know.
std::optional<StatusText> FindStatus(int code);

// A status above 0 is an error; -1 (no attempt yet) and 0 are not.
constexpr bool IsErrorStatus(int code) {
    return code > 0;
}
