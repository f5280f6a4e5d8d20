/*
 * Pulls an emulated sensor out while a record is open on it and checks what the library reports.
 * The removal callback writes what it received into one shared global, which the parameterized
 * tests reset before each run and read back after the sampling call returns. A flag raised around
 * that call tells a callback run inside it from one run later by the main context. Releasing the
 * record must succeed afterwards, whether the test or the callback does it.
 */
#include "EmulatorProcess.h"
#include "MainContext.h"
#include "SensorDirectory.h"
#include "zolm.h"

#include <array>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// What the removal callback saw, and whether it ran inside SampleZOLM.
struct Removals {
    int calls = 0;
    int inside_sample = 0;
    // Starts as a non-null address, because the callback is expected to deliver a null target: a
    // null here proves that the callback stored it.
    void *target = &calls;
    int32_t refcon = -1;
    void *sender = nullptr;
    bool sampling = false;
};

Removals removals;

void recordRemoval(void *target, int32_t result, int32_t refcon, void *sender) {
    (void)result;
    removals.calls++;
    removals.inside_sample += removals.sampling ? 1 : 0;
    removals.target = target;
    removals.refcon = refcon;
    removals.sender = sender;
}

// The flag is up only while SampleZOLM runs, so recordRemoval can count the calls made from within
// it.
int32_t sampleNoting(ZOLMHandle &handle) {
    std::array<unsigned char, 6> result{};
    removals.sampling = true;
    int32_t status = SampleZOLM(&handle, result.data());
    removals.sampling = false;
    return status;
}

} // namespace

struct UnplugCase {
    const char *name;
    std::vector<std::string> options;
    bool unplug_by_signal; // pulled out 300 ms into the temperature wait
    int32_t status;
};

// Test names say which case failed; the rest of the case adds nothing there.
void PrintTo(const UnplugCase &c, std::ostream *out) {
    *out << c.name;
}

class UnplugDuringWait : public testing::TestWithParam<UnplugCase> {
  protected:
    // The record is global and would otherwise carry counts over from the previous case.
    void SetUp() override { removals = Removals{}; }
};

TEST_P(UnplugDuringWait, RunsTheCallbackOnceInsideTheCallAndLeavesARecordToRelease) {
    const UnplugCase &unplug = GetParam();
    SensorDirectory sensors;
    EmulatorProcess sensor(sensors.socket("sensor0"), unplug.options);
    ZOLMHandle handle{};
    ASSERT_EQ(GetZOLMHandle(&handle, 42, recordRemoval), ZOLM_SUCCESS);

    // Only a pointer to this lambda is scheduled, so it is declared at test scope, where it
    // outlives the wait that runs it.
    auto pull = [&sensor] { sensor.unplug(); };
    if (unplug.unplug_by_signal) {
        scheduleOnMainContext(300, &pull);
    }
    // The removal has to be noticed within this one call. With a 5000 ms reply delay and the
    // unplugging at 300 ms, the first case is still waiting for its temperature; the second loses
    // the sensor after reply 1, so its humidity command fails.
    EXPECT_EQ(sampleNoting(handle), unplug.status);
    EXPECT_TRUE(sensor.waitForExit());

    EXPECT_EQ(removals.calls, 1);
    EXPECT_EQ(removals.inside_sample, 1);
    EXPECT_EQ(removals.target, nullptr);
    EXPECT_EQ(removals.refcon, 42);
    EXPECT_EQ(removals.sender, &handle);

    // The hang-up stays signalled on the descriptor, yet nothing is polled
    // any more: the context has nothing to dispatch and the CPU stays idle.
    EXPECT_FALSE(g_main_context_iteration(nullptr, FALSE));
    // A further sample fails at the write, and the count staying at 1 shows that the removal is
    // not announced twice.
    EXPECT_EQ(sampleNoting(handle), ZOLM_ERROR_WRITEFAILED);
    EXPECT_EQ(removals.calls, 1);

    EXPECT_EQ(ReleaseZOLMHandle(&handle), ZOLM_SUCCESS);
    // Releasing an already released record succeeds as well.
    EXPECT_EQ(ReleaseZOLMHandle(&handle), ZOLM_SUCCESS);
}

INSTANTIATE_TEST_SUITE_P(
    Unplugging, UnplugDuringWait,
    testing::Values(UnplugCase{"WhileAwaitingTemperature", {"--delay", "5000"}, true, ZOLM_ERROR_READTIMEOUT},
                    UnplugCase{
                        "RightAfterTheTemperatureReply", {"--unplug-after", "1"}, false, ZOLM_ERROR_WRITEFAILED}),
    [](const testing::TestParamInfo<UnplugCase> &info) { return info.param.name; });

TEST(Unplugging, WithoutACallbackSamplesFailAndReleaseWorks) {
    SensorDirectory sensors;
    EmulatorProcess sensor(sensors.socket("sensor0"));
    ZOLMHandle handle{};
    ASSERT_EQ(GetZOLMHandle(&handle, 0, nullptr), ZOLM_SUCCESS);
    sensor.unplug();
    EXPECT_TRUE(sensor.waitForExit());

    std::array<unsigned char, 6> result{};
    int32_t status = SampleZOLM(&handle, result.data());
    // Either status passes: the test does not fix whether the loss shows at the write or in the
    // wait.
    EXPECT_TRUE(status == ZOLM_ERROR_READTIMEOUT || status == ZOLM_ERROR_WRITEFAILED) << status;
    EXPECT_EQ(ReleaseZOLMHandle(&handle), ZOLM_SUCCESS);
}

TEST(Unplugging, TheCallbackMayReleaseTheRecordItself) {
    SensorDirectory sensors;
    EmulatorProcess sensor(sensors.socket("sensor0"));
    static ZOLMHandle handle{};
    ASSERT_EQ(GetZOLMHandle(&handle, 0,
                            [](void *, int32_t, int32_t, void *sender) {
                                EXPECT_EQ(ReleaseZOLMHandle(static_cast<ZOLMHandle *>(sender)), ZOLM_SUCCESS);
                            }),
              ZOLM_SUCCESS);
    sensor.unplug();
    EXPECT_TRUE(sensor.waitForExit());
    // No sample is taken here, so the main context has to run for the callback to be dispatched at
    // all.
    runMainContextFor(200);
    EXPECT_EQ(handle.eventSource, nullptr);
    // The callback has already released the record, so this is the second release.
    EXPECT_EQ(ReleaseZOLMHandle(&handle), ZOLM_SUCCESS);
}
