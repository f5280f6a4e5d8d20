// The program as a user starts it, on a machine where libcurl cannot be set
// up: it says so and stops before it opens anything.
#include "RunCommand.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

TEST(CurlSetUp, AFailureStopsTheProgramWithItsReason) {
    const char *asanOptions = std::getenv("ASAN_OPTIONS");
    // The sanitizers' runtime must otherwise come first of all libraries.
    const std::string asan = std::string(asanOptions != nullptr ? asanOptions : "") + ":verify_asan_link_order=0";
    // The bound ends a program that went on into its event loop.
    const CommandResult result = runCommand({"/usr/bin/timeout", "20", "/usr/bin/env",
                                             "LD_PRELOAD=" CURL_INIT_FAILS_PATH, "ASAN_OPTIONS=" + asan, VAPOMON_PATH});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.output, "Vapomon: the mail library libcurl could not be set up: Failed initialization\n");
}
