#include "EmulatorProcess.h"
#include "MainContext.h"
#include "SensorDirectory.h"
#include "zolm.h"

#include <array>
#include <cerrno>
#include <chrono>
#include <glib.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Result = std::array<unsigned char, 6>;
using Clock = std::chrono::steady_clock;

// A sensor on an emulator with the given behaviour, opened for the test.
class OpenSensor {
  public:
    explicit OpenSensor(const std::vector<std::string> &options) : emulator_(sensors_.socket("sensor0"), options) {
        EXPECT_EQ(GetZOLMHandle(&handle, 0, nullptr), ZOLM_SUCCESS);
    }
    ~OpenSensor() { EXPECT_EQ(ReleaseZOLMHandle(&handle), ZOLM_SUCCESS); }

    Result sample(int32_t expected_status) {
        Result result{};
        EXPECT_EQ(SampleZOLM(&handle, result.data()), expected_status);
        return result;
    }

    ZOLMHandle handle{};

    EmulatorProcess &emulator() { return emulator_; }

  private:
    SensorDirectory sensors_;
    EmulatorProcess emulator_;
};

constexpr unsigned char kUnset = 0xFF;

} // namespace

struct ExchangeCase {
    const char *name;
    std::vector<std::string> options;
    int32_t status;
    Result result;
};

// Test names say which case failed; the rest of the case adds nothing there.
void PrintTo(const ExchangeCase &c, std::ostream *out) {
    *out << c.name;
}

class Exchange : public testing::TestWithParam<ExchangeCase> {};

TEST_P(Exchange, FillsTheResultAsFarAsItGot) {
    const ExchangeCase &exchange = GetParam();
    OpenSensor sensor(exchange.options);
    EXPECT_EQ(sensor.sample(exchange.status), exchange.result);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, Exchange,
    testing::Values(
        ExchangeCase{"BothInTheFirstSlice",
                     {"--temperature", "6500", "--humidity", "1500"},
                     ZOLM_SUCCESS,
                     {0x19, 0x64, 0x05, 0xDC, 0, 0}},
        ExchangeCase{"HumidityInTheNinthSlice", {"--delay", "0,850"}, ZOLM_SUCCESS, {0x19, 0x64, 0x05, 0xDC, 8, 0}},
        // A second report 10 ms after each reply, in the same wait: the first counts.
        ExchangeCase{
            "AnotherReportAfterEachReply", {"--extra-reports", "0x9999"}, ZOLM_SUCCESS, {0x19, 0x64, 0x05, 0xDC, 0, 0}},
        ExchangeCase{
            "NoTemperatureReply", {"--drop", "1"}, ZOLM_ERROR_READTIMEOUT, {kUnset, kUnset, kUnset, kUnset, kUnset, 3}},
        ExchangeCase{"NoHumidityReply", {"--drop", "2"}, ZOLM_ERROR_READTIMEOUT, {0x19, 0x64, kUnset, kUnset, 0, 3}},
        ExchangeCase{"TemperatureCommandRefused",
                     {"--refuse", "1"},
                     ZOLM_ERROR_WRITEFAILED,
                     {kUnset, kUnset, kUnset, kUnset, kUnset, EPIPE}},
        ExchangeCase{"HumidityCommandRefused",
                     {"--refuse", "2"},
                     ZOLM_ERROR_WRITEFAILED,
                     {0x19, 0x64, kUnset, kUnset, 0, EPIPE}}),
    [](const testing::TestParamInfo<ExchangeCase> &info) { return info.param.name; });

struct MissingReplyCase {
    const char *name;
    const char *dropped_command;
    int slices; // awaited in all: the reply to any earlier command takes its whole first slice
};

void PrintTo(const MissingReplyCase &c, std::ostream *out) {
    *out << c.name;
}

// Counts the polls of the main context that ran out their time. Nothing but
// the wait's own timer is due on the context, so each slice ends with one,
// however slow the machine runs.
class ExpiredPolls {
  public:
    ExpiredPolls() : previous_(g_main_context_get_poll_func(g_main_context_default())) {
        count_ = 0;
        g_main_context_set_poll_func(g_main_context_default(), countingPoll);
    }
    ~ExpiredPolls() { g_main_context_set_poll_func(g_main_context_default(), previous_); }
    ExpiredPolls(const ExpiredPolls &) = delete;
    ExpiredPolls &operator=(const ExpiredPolls &) = delete;

    int count() const { return count_; }

  private:
    static gint countingPoll(GPollFD *fds, guint size, gint timeout_ms) {
        gint ready = g_poll(fds, size, timeout_ms);
        count_ += ready == 0 ? 1 : 0;
        return ready;
    }

    static inline int count_ = 0;
    GPollFunc previous_;
};

class MissingReply : public testing::TestWithParam<MissingReplyCase> {};

// Nine slices of 0.1 s each, not fewer and not more. The slices are counted;
// the time bounds say that each lasts 0.1 s, with 0.6 s left above for a
// loaded machine's scheduling.
TEST_P(MissingReply, IsAwaitedForNineSlices) {
    using std::chrono::milliseconds;
    OpenSensor sensor({"--drop", GetParam().dropped_command});
    ExpiredPolls slices;
    auto start = Clock::now();
    sensor.sample(ZOLM_ERROR_READTIMEOUT);
    auto waited = Clock::now() - start;
    EXPECT_EQ(slices.count(), GetParam().slices);
    EXPECT_GE(waited, milliseconds(100 * GetParam().slices));
    EXPECT_LT(waited, milliseconds(100 * GetParam().slices + 600));
}

INSTANTIATE_TEST_SUITE_P(Exchange, MissingReply,
                         testing::Values(MissingReplyCase{"Temperature", "1", 9},
                                         MissingReplyCase{"Humidity", "2", 10}),
                         [](const testing::TestParamInfo<MissingReplyCase> &info) { return info.param.name; });

TEST(Exchange, TheWaitRunsTheCallersMainContext) {
    OpenSensor sensor({"--delay", "500"});
    bool ran = false;
    auto mark = [&ran] { ran = true; };
    scheduleOnMainContext(100, &mark);
    sensor.sample(ZOLM_SUCCESS);
    EXPECT_TRUE(ran);
}

// The first reply comes after the call gave up on it; the second is at once.
class LateReply : public testing::TestWithParam<bool> {};

TEST_P(LateReply, IsNotTakenForTheNextCommandsReply) {
    OpenSensor sensor({"--temperature", "1111,2222", "--delay", "1000,0", "--verbose"});
    sensor.sample(ZOLM_ERROR_READTIMEOUT);
    // The late reply is on its way before the next command goes out.
    ASSERT_TRUE(sensor.emulator().waitForOutput(": reply 1, "));
    ASSERT_TRUE(sensor.emulator().waitForOutput(", sent\n"));

    bool loop_ran_between_calls = GetParam();
    if (loop_ran_between_calls) {
        runMainContextFor(100);
    }
    Result result = sensor.sample(ZOLM_SUCCESS);
    EXPECT_EQ(result[0] << 8 | result[1], 2222);
}

INSTANTIATE_TEST_SUITE_P(BetweenCalls, LateReply, testing::Bool(), [](const testing::TestParamInfo<bool> &info) {
    return info.param ? "EventLoopRan" : "EventLoopIdle";
});
