/*
 * Plays scripted sequences of feature writes to the emulated sensor and compares each outcome with
 * the expected one. A case adjusts default options, builds a single sensor from them and sends its
 * writes in order, so the sensor's counters and word lists carry over from step to step. No
 * process or socket is involved: delays, drops and unplugging are checked as values in the reply,
 * not acted out.
 */
#include "sensor.h"

#include <algorithm>
#include <cerrno>
#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

using emulator::FeatureOutcome;
using emulator::Options;
using emulator::Sensor;
using std::chrono::milliseconds;

namespace {

// The length is the number of bytes listed, and the rest of the data stays zero. The copy is
// unchecked, so a report must fit into the message's data array.
ZOLMEmulatorMessage feature(std::initializer_list<uint8_t> report) {
    ZOLMEmulatorMessage message{};
    message.type = ZOLM_EMULATOR_FEATURE;
    message.length = static_cast<uint8_t>(report.size());
    std::copy(report.begin(), report.end(), message.data);
    return message;
}

// Changes the stated length alone. That allows a length above ZOLM_EMULATOR_DATA_MAX, which
// feature() could not build without copying past the array.
ZOLMEmulatorMessage withLength(ZOLMEmulatorMessage message, uint8_t length) {
    message.length = length;
    return message;
}

const ZOLMEmulatorMessage kTemperature = feature({0x01, 0x00, 0x00});
const ZOLMEmulatorMessage kHumidity = feature({0x01, 0x01, 0x00});

// A reply as {number, word, delay in ms, sent, unplugs after}.
using ExpectedReply = std::tuple<uint32_t, uint16_t, int, bool, bool>;

// One feature write and what it should bring: the acknowledgement's status
// and the reply, if the command is accepted.
struct Step {
    ZOLMEmulatorMessage write;
    uint8_t status;
    // Empty for a refused or unknown command. A dropped reply is still present here, with its sent
    // flag false.
    std::optional<ExpectedReply> reply;
};

struct ScriptCase {
    const char *name;
    std::function<void(Options &)> script;
    // Order matters, as each expectation depends on the writes before it.
    std::vector<Step> steps;
};

const ScriptCase kScripts[] = {
    {"WordsRunOutIntoTheLastOfTheirKind",
     [](Options &options) {
         // Each kind uses up its own list: the temperatures go 1, 2 and then 2 again, while the
         // humidity replies in between repeat 7 and take nothing from them.
         options.temperature_words = {1, 2};
         options.humidity_words = {7};
     },
     {{kTemperature, 0, ExpectedReply{1, 1, 0, true, false}},
      {kHumidity, 0, ExpectedReply{2, 7, 0, true, false}},
      {kTemperature, 0, ExpectedReply{3, 2, 0, true, false}},
      {kHumidity, 0, ExpectedReply{4, 7, 0, true, false}},
      {kTemperature, 0, ExpectedReply{5, 2, 0, true, false}}}},
    {"DelaysCountRepliesOfBothKinds",
     [](Options &options) {
         // One list serves both kinds: the humidity reply comes second and so takes 20 ms, and the
         // third reply repeats that last entry.
         options.reply_delays = {milliseconds(10), milliseconds(20)};
     },
     {{kTemperature, 0, ExpectedReply{1, 6500, 10, true, false}},
      {kHumidity, 0, ExpectedReply{2, 1500, 20, true, false}},
      {kTemperature, 0, ExpectedReply{3, 6500, 20, true, false}}}},
    // Refusals and drops go by the write; delays, words and the unplugging
    // by the reply, which refused and unknown commands never get.
    {"WritesAndRepliesAreNumberedApart",
     [](Options &options) {
         // Write 1 is refused, so write 2 gets reply 1 and the first word. Write 3 is dropped, yet
         // it counts as reply 2 and therefore unplugs. Write 4 is unknown and uses up no reply,
         // which leaves reply 3 and the word 2 for write 5.
         options.temperature_words = {1, 2};
         options.refused_writes = {1};
         options.dropped_replies = {3};
         options.unplug_after_reply = 2;
     },
     {{kTemperature, EPIPE, std::nullopt},
      {kTemperature, 0, ExpectedReply{1, 1, 0, true, false}},
      {kHumidity, 0, ExpectedReply{2, 1500, 0, false, true}},
      {feature({0x01, 0x07, 0x00}), EINVAL, std::nullopt},
      {kTemperature, 0, ExpectedReply{3, 2, 0, true, false}}}},
    {"MalformedReportsAreUnknownCommands",
     [](Options &) {},
     {{feature({0x02, 0x00, 0x00}), EINVAL, std::nullopt},
      {feature({0x01, 0x00, 0x01}), EINVAL, std::nullopt},
      {feature({0x01, 0x00}), EINVAL, std::nullopt},
      {withLength(kTemperature, ZOLM_EMULATOR_DATA_MAX + 1), EINVAL, std::nullopt},
      {feature({0x01, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}), 0, ExpectedReply{1, 1500, 0, true, false}}}},
};

} // namespace

class ScriptedSensor : public testing::TestWithParam<ScriptCase> {};

TEST_P(ScriptedSensor, AnswersEachWriteAsScripted) {
    Options options;
    GetParam().script(options);
    Sensor sensor(options);
    // Counts every write, refused and unknown ones included, as the sensor must.
    uint32_t write_number = 0;
    for (const Step &step : GetParam().steps) {
        SCOPED_TRACE("write " + std::to_string(++write_number));
        FeatureOutcome outcome = sensor.takeFeature(step.write);
        EXPECT_EQ(outcome.write_number, write_number);
        EXPECT_EQ(outcome.status, step.status);
        // Has to stop the test on a mismatch: below, the expected reply is dereferenced on the
        // strength of the actual one being there.
        ASSERT_EQ(outcome.reply.has_value(), step.reply.has_value());
        if (outcome.reply) {
            const emulator::Reply &reply = *outcome.reply;
            EXPECT_EQ(
                ExpectedReply(reply.number, reply.word, int(reply.delay.count()), reply.sent, reply.unplugs_after),
                *step.reply);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Scripts, ScriptedSensor, testing::ValuesIn(kScripts),
                         [](const testing::TestParamInfo<ScriptCase> &info) { return info.param.name; });
