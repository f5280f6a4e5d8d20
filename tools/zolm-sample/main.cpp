// zolm-sample: opens the first ZOLM sensor and shows what the library
// reports for a few samples, raw as it comes.
#include "zolm.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace {

constexpr int kExitCannotOpen = 1;
constexpr int kExitUsage = 2;
constexpr int kDefaultCount = 3;
// More than ZOLM_VERSION_BUFFER_MIN, as callers commonly give.
constexpr size_t kVersionBufferSize = 64;

const char *resultName(int32_t result) {
    switch (result) {
    case ZOLM_SUCCESS:
        return "ZOLM_SUCCESS";
    case ZOLM_ERROR_ZOLMNOTFOUND:
        return "ZOLM_ERROR_ZOLMNOTFOUND";
    case ZOLM_ERROR_READTIMEOUT:
        return "ZOLM_ERROR_READTIMEOUT";
    case ZOLM_ERROR_WRITEFAILED:
        return "ZOLM_ERROR_WRITEFAILED";
    case ZOLM_ERROR_READFAILED:
        return "ZOLM_ERROR_READFAILED";
    case ZOLM_ERROR_RESULTOUTOFRANGE:
        return "ZOLM_ERROR_RESULTOUTOFRANGE";
    case ZOLM_ERROR_PARAMOUTOFRANGE:
        return "ZOLM_ERROR_PARAMOUTOFRANGE";
    case ZOLM_ERROR_CANTACCESS:
        return "ZOLM_ERROR_CANTACCESS";
    case ZOLM_ERROR_NOTSUPPORTED:
        return "ZOLM_ERROR_NOTSUPPORTED";
    case ZOLM_ERROR_BADSENSOR:
        return "ZOLM_ERROR_BADSENSOR";
    default:
        return "unknown result";
    }
}

// Why the sensor could not be opened, from the errno the library left.
void explainNoAccess(int cause) {
    // Only a permission problem gets the hint about the rules file; other causes are printed as
    // they are.
    if (cause == EACCES || cause == EPERM) {
        std::printf("%s: install driver/70-zolm.rules, see the README\n", std::strerror(cause));
    } else {
        std::printf("%s\n", std::strerror(cause));
    }
}

// Handed to GetZOLMHandle as a callback; of its arguments only the unit is used.
void reportRemoval(void *, int32_t, int32_t unit, void *) {
    std::printf("sensor removed (unit %d)\n", unit);
}

// The --count value, or -1 when the command line is not understood.
int sampleCount(int argc, char **argv) {
    if (argc == 1) {
        return kDefaultCount;
    }
    // The option and its value must be separate arguments, so --count=5 is not understood.
    if (argc != 3 || std::string_view(argv[1]) != "--count") {
        return -1;
    }
    std::string_view text = argv[2];
    int count = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    // The whole text must be a number from 1: "5x" stops before the x, an empty text or one too
    // large for int sets error, and "0" fails the last test.
    return error == std::errc{} && end == text.data() + text.size() && count > 0 ? count : -1;
}

void printSample(int number, int32_t result, const std::array<unsigned char, ZOLM_SAMPLE_RESULT_SIZE> &bytes) {
    std::printf("sample %d: %d %s, result", number, result, resultName(result));
    for (unsigned char byte : bytes) {
        std::printf(" %02x", byte);
    }
    // High byte first: 19 64 reads as 0x1964, which is 6500.
    std::printf(", temperature word %u, humidity word %u\n", unsigned(bytes[0] << 8 | bytes[1]),
                unsigned(bytes[2] << 8 | bytes[3]));
}

} // namespace

int main(int argc, char **argv) {
    int count = sampleCount(argc, argv);
    if (count < 0) {
        std::fprintf(stderr, "usage: zolm-sample [--count N]   (N from 1, default %d)\n", kDefaultCount);
        return kExitUsage;
    }

    // Zeroed, so it prints as an empty text if the library writes nothing.
    std::array<char, kVersionBufferSize> version{};
    int32_t result = GetDylibVersion(version.data());
    std::printf("library version: %s (%d %s)\n", version.data(), result, resultName(result));

    ZOLMHandle handle{};
    result = GetZOLMHandle(&handle, 0, reportRemoval);
    // Saved at once, because the printf calls below may change errno.
    int cause = errno;
    if (result != ZOLM_SUCCESS) {
        std::printf("cannot open the sensor: %d %s\n", result, resultName(result));
        if (result == ZOLM_ERROR_CANTACCESS) {
            explainNoAccess(cause);
        }
        return kExitCannotOpen;
    }
    // A failed sample does not end the loop; its result is printed and the next one is tried.
    for (int number = 1; number <= count; number++) {
        // Fresh zeros on each pass, so a failed sample cannot show the bytes of the one before.
        std::array<unsigned char, ZOLM_SAMPLE_RESULT_SIZE> bytes{};
        result = SampleZOLM(&handle, bytes.data());
        printSample(number, result, bytes);
    }
    result = ReleaseZOLMHandle(&handle);
    std::printf("released: %d %s\n", result, resultName(result));
    // Failed samples or a failed release show only in the output; the exit code tells just whether
    // the command line was understood and the sensor opened.
    return 0;
}
