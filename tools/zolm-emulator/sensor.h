#pragma once

#include "emulator_protocol.h"
#include "options.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>

namespace emulator {

enum class Measurement { Temperature, Humidity };

std::string_view measurementName(Measurement measurement);

// The input report that carries a reading: the raw word, high byte first.
ZOLMEmulatorMessage inputReport(uint16_t word);

// An input report promised by an accepted command.
struct Reply {
    uint32_t number; // replies count over both kinds
    Measurement measurement;
    uint16_t word;
    std::chrono::milliseconds delay;
    bool sent;          // false: the reply is dropped when it falls due
    bool unplugs_after; // the sensor goes away once this reply is sent or dropped
};

// What the sensor makes of one feature write.
struct FeatureOutcome {
    uint32_t write_number;
    uint8_t status; // for the acknowledgement: 0, or the errno of a refusal
    std::optional<Reply> reply;
};

// The sensor's firmware as the options script it: which words it measures,
// which writes it refuses, when and whether it replies. It knows nothing of
// sockets or time, so the counting can be followed command by command.
class Sensor {
  public:
    explicit Sensor(const Options &options) : options_(options) {}

    FeatureOutcome takeFeature(const ZOLMEmulatorMessage &feature);

  private:
    const Options &options_;
    uint32_t writes_ = 0;
    uint32_t replies_ = 0;
    uint32_t temperature_replies_ = 0;
    uint32_t humidity_replies_ = 0;
};

} // namespace emulator
