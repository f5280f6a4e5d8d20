#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace emulator {

// How the emulated sensor behaves. Sequences are used in turn, the last
// value repeating; numbers of commands and replies count from 1.
struct Options {
    std::string socket_path;
    std::vector<uint16_t> temperature_words{6500};
    std::vector<uint16_t> humidity_words{1500};
    std::vector<std::chrono::milliseconds> reply_delays{std::chrono::milliseconds(0)};
    std::vector<uint32_t> dropped_replies; // by the number of the command answered
    std::vector<uint32_t> refused_writes;  // by the number of the feature write
    std::vector<uint16_t> extra_words;     // sent after every reply, as further input reports
    bool exclusive = false;
    bool deny_access = false;
    std::optional<uint32_t> unplug_after_reply;
    bool verbose = false;
};

struct CommandLine {
    enum class Action { Run, ShowHelp, Fail };
    Action action = Action::Fail;
    Options options;   // meaningful for Run
    std::string error; // meaningful for Fail
};

// Reads the arguments after the program name; touches nothing else, so
// every mistake comes back as an error rather than an exit.
CommandLine parseCommandLine(std::span<const std::string_view> arguments);

std::string usage(std::string_view program);

} // namespace emulator
