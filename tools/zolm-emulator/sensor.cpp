/*
 * Turns each feature write into an outcome according to the script in the options: a refusal with
 * an errno, or a promised reply. takeFeature counts the write, decodes it, then draws the word and
 * delay from the scripted sequences. Nothing is sent here; the caller is told what to send and
 * when. The counters last as long as the Sensor, so an outcome depends on the writes before it.
 */
#include "sensor.h"

#include <algorithm>
#include <cerrno>
#include <vector>

namespace emulator {
namespace {

// The sensor's input report is eight bytes; only the first two are used.
constexpr uint8_t kInputReportSize = 8;

// The scripted sequences run out into their last value.
template <typename Value> const Value &inTurn(const std::vector<Value> &values, uint32_t index) {
    // The vector must not be empty, or size() - 1 wraps around. With {6500, 6400}, index 0 gives
    // 6500 and every later index 6400.
    return values[std::min<size_t>(index, values.size() - 1)];
}

bool listed(const std::vector<uint32_t> &numbers, uint32_t number) {
    return std::find(numbers.begin(), numbers.end(), number) != numbers.end();
}

std::optional<Measurement> decodeCommand(const ZOLMEmulatorMessage &feature) {
    // A longer report is the same command padded, as a HID feature report may be.
    if (feature.length < 1 + ZOLM_COMMAND_SIZE || feature.length > ZOLM_EMULATOR_DATA_MAX ||
        feature.data[0] != ZOLM_FEATURE_REPORT_ID || feature.data[2] != 0x00) {
        return std::nullopt;
    }
    switch (feature.data[1]) {
    case 0x00:
        return Measurement::Temperature;
    case 0x01:
        return Measurement::Humidity;
    default:
        return std::nullopt;
    }
}

} // namespace

std::string_view measurementName(Measurement measurement) {
    return measurement == Measurement::Temperature ? "temperature" : "humidity";
}

// 6500 is 0x1964, so it travels as 19 64 followed by six zero bytes.
ZOLMEmulatorMessage inputReport(uint16_t word) {
    ZOLMEmulatorMessage report{};
    report.type = ZOLM_EMULATOR_INPUT;
    report.length = kInputReportSize;
    report.data[0] = static_cast<uint8_t>(word >> 8);
    report.data[1] = static_cast<uint8_t>(word & 0xFF);
    return report;
}

FeatureOutcome Sensor::takeFeature(const ZOLMEmulatorMessage &feature) {
    // Refused and malformed writes take a number too, so the scripted write numbers count them.
    uint32_t write = ++writes_;
    if (listed(options_.refused_writes, write)) {
        return {write, EPIPE, std::nullopt};
    }
    std::optional<Measurement> measurement = decodeCommand(feature);
    if (!measurement) {
        return {write, EINVAL, std::nullopt};
    }
    // Only accepted commands count here. If write 1 is refused, write 2 promises reply 1:
    // dropped_replies is matched against 2, but the delay and unplug_after_reply against 1.
    uint32_t reply = ++replies_;
    bool temperature = *measurement == Measurement::Temperature;
    // Each kind has its own counter, so a humidity command does not use up a temperature word.
    uint16_t word = temperature ? inTurn(options_.temperature_words, temperature_replies_++)
                                : inTurn(options_.humidity_words, humidity_replies_++);
    return {write, 0,
            Reply{reply, *measurement, word, inTurn(options_.reply_delays, reply - 1),
                  !listed(options_.dropped_replies, write), options_.unplug_after_reply == reply}};
}

} // namespace emulator
