/*
 * Runs the sample tool as a separate process against an emulated sensor that refuses to open, and
 * checks its exit code and its explanation. The sensor refuses either by its own options or
 * because the test already holds it. The library path is changed in the test's own environment for
 * the run and put back afterwards.
 */
#include "EmulatorProcess.h"
#include "RunCommand.h"
#include "SensorDirectory.h"
#include "zolm.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// zolm-sample finds the product library by its RUNPATH; this puts the
// emulated build in its place for the one run.
CommandResult runSampleTool() {
    const char *previous = std::getenv("LD_LIBRARY_PATH");
    // Copied before setenv, which may invalidate the string that getenv returned.
    std::string saved = previous != nullptr ? previous : "";
    setenv("LD_LIBRARY_PATH", ZOLM_EMULATED_LIBRARY_DIR, 1);
    CommandResult result = runCommand({ZOLM_SAMPLE_PATH, "--count", "1"});
    if (previous != nullptr) {
        setenv("LD_LIBRARY_PATH", saved.c_str(), 1);
    } else {
        // A variable that was not set is removed again, not left behind as an empty one.
        unsetenv("LD_LIBRARY_PATH");
    }
    return result;
}

struct RefusalCase {
    const char *name;
    std::vector<std::string> options;
    bool held_by_us; // the test holds the sensor while the tool runs
    const char *explanation;
};

void PrintTo(const RefusalCase &c, std::ostream *out) {
    *out << c.name;
}

class SampleToolRefused : public testing::TestWithParam<RefusalCase> {};

} // namespace

TEST_P(SampleToolRefused, SaysWhy) {
    SensorDirectory sensors;
    EmulatorProcess sensor(sensors.socket("sensor0"), GetParam().options);
    ZOLMHandle holder{};
    if (GetParam().held_by_us) {
        ASSERT_EQ(GetZOLMHandle(&holder, 0, nullptr), ZOLM_SUCCESS);
    }
    CommandResult run = runSampleTool();
    // Released only after the tool has ended, so the sensor stays held throughout its run. In the
    // case that opened nothing, the zeroed record is released with success too.
    EXPECT_EQ(ReleaseZOLMHandle(&holder), ZOLM_SUCCESS);
    EXPECT_EQ(run.exitCode, 1) << run.output;
    // The explanation must be the whole line after the error: the newline straight after "Device
    // or resource busy" rules out advice added to it.
    EXPECT_NE(run.output.find("cannot open the sensor: 64 ZOLM_ERROR_CANTACCESS\n" +
                              std::string(GetParam().explanation) + "\n"),
              std::string::npos)
        << run.output;
}

INSTANTIATE_TEST_SUITE_P(Access, SampleToolRefused,
                         testing::Values(RefusalCase{"PermissionDenied",
                                                     {"--deny-access"},
                                                     false,
                                                     "Permission denied: install driver/70-zolm.rules, see the README"},
                                         // Any other cause reads as itself, without the advice.
                                         RefusalCase{
                                             "HeldByAnotherProgram", {"--exclusive"}, true, "Device or resource busy"}),
                         [](const testing::TestParamInfo<RefusalCase> &info) { return info.param.name; });
