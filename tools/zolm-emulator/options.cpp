/*
 * Turns the emulator's arguments into a CommandLine: run with these options, show the help, or
 * fail with a message. parseCommandLine() splits each argument into name and value, finds the name
 * in kRules and lets that rule's function check the value and store it in Options. Errors travel
 * as strings, where empty means success, and the first one ends the parse. usage() describes the
 * same options in a text of its own.
 */
#include "options.h"

#include <charconv>
#include <set>

namespace emulator {
namespace {

constexpr uint64_t kLargestWord = UINT16_MAX;
constexpr uint64_t kLargestDelayMs = INT32_MAX;
// The largest value of uint32_t, so a count that passed the check can be cast to that type without
// loss.
constexpr uint64_t kLargestCount = UINT32_MAX;

// Decimal, or hex after 0x; nothing else, not even a sign or blanks.
std::optional<uint64_t> parseNumber(std::string_view text, uint64_t largest) {
    int base = 10;
    // from_chars() does not accept the prefix itself, so it is cut off here. "0x1F" gives 31,
    // while "0x" alone leaves nothing and is refused.
    if (text.starts_with("0x") || text.starts_with("0X")) {
        base = 16;
        text.remove_prefix(2);
    }
    uint64_t value = 0;
    const char *end = text.data() + text.size();
    auto [stopped, error] = std::from_chars(text.data(), end, value, base);
    // Stopping before the end means trailing characters, as in "12ms". A minus sign is refused
    // because the type is unsigned, and a number too big for 64 bits sets error.
    if (text.empty() || error != std::errc{} || stopped != end || value > largest) {
        return std::nullopt;
    }
    return value;
}

// One bad item refuses the whole list. An empty item is bad too, so "1,,2", "1," and an empty text
// all give nullopt.
std::optional<std::vector<uint64_t>> parseList(std::string_view text, uint64_t smallest, uint64_t largest) {
    std::vector<uint64_t> values;
    for (;;) {
        size_t comma = text.find(',');
        // Without a comma, find() returns npos and substr() takes all that is left, which makes
        // this the last item.
        auto value = parseNumber(text.substr(0, comma), largest);
        if (!value || *value < smallest) {
            return std::nullopt;
        }
        values.push_back(*value);
        if (comma == std::string_view::npos) {
            return values;
        }
        text.remove_prefix(comma + 1);
    }
}

std::string invalid(std::string_view option, std::string_view value, std::string_view expected) {
    return "invalid value \"" + std::string(value) + "\" for " + std::string(option) + ": expected " +
           std::string(expected);
}

// Returns an error message, or an empty string once target holds the new values. The list is
// parsed in full first, so a bad value leaves target as it was.
template <typename Number>
std::string assignList(std::vector<Number> &target, std::string_view option, std::string_view value, uint64_t smallest,
                       uint64_t largest, std::string_view expected) {
    auto values = parseList(value, smallest, largest);
    if (!values) {
        return invalid(option, value, expected);
    }
    // The given list replaces the start values instead of adding to them.
    target.clear();
    for (uint64_t each : *values) {
        target.push_back(Number(each));
    }
    return {};
}

// Applies one option's value; returns an error message, empty on success.
using Apply = std::string (*)(Options &, std::string_view option, std::string_view value);

// One option of the command line. When takes_value is false, apply is called with an empty value
// and ignores it.
struct Rule {
    std::string_view name;
    bool takes_value;
    Apply apply;
};

// The lambdas capture nothing, so they convert to the plain function pointer Apply. A new option
// needs an entry here and a line in usage().
const Rule kRules[] = {
    {"--socket", true,
     [](Options &options, std::string_view option, std::string_view value) {
         options.socket_path = value;
         return value.empty() ? invalid(option, value, "a path") : std::string();
     }},
    {"--temperature", true,
     [](Options &options, std::string_view option, std::string_view value) {
         return assignList(options.temperature_words, option, value, 0, kLargestWord,
                           "raw words 0..65535, separated by commas");
     }},
    {"--humidity", true,
     [](Options &options, std::string_view option, std::string_view value) {
         return assignList(options.humidity_words, option, value, 0, kLargestWord,
                           "raw words 0..65535, separated by commas");
     }},
    {"--delay", true,
     [](Options &options, std::string_view option, std::string_view value) {
         return assignList(options.reply_delays, option, value, 0, kLargestDelayMs,
                           "milliseconds, separated by commas");
     }},
    {"--drop", true,
     [](Options &options, std::string_view option, std::string_view value) {
         // Commands count from 1, so the smallest value is 1 and "0" is refused instead of
         // silently matching no command.
         return assignList(options.dropped_replies, option, value, 1, kLargestCount,
                           "command numbers from 1, separated by commas");
     }},
    {"--refuse", true,
     [](Options &options, std::string_view option, std::string_view value) {
         return assignList(options.refused_writes, option, value, 1, kLargestCount,
                           "feature write numbers from 1, separated by commas");
     }},
    {"--extra-reports", true,
     [](Options &options, std::string_view option, std::string_view value) {
         return assignList(options.extra_words, option, value, 0, kLargestWord,
                           "raw words 0..65535, separated by commas");
     }},
    {"--unplug-after", true,
     [](Options &options, std::string_view option, std::string_view value) {
         auto count = parseNumber(value, kLargestCount);
         if (!count || *count == 0) {
             return invalid(option, value, "a reply number from 1");
         }
         options.unplug_after_reply = uint32_t(*count);
         return std::string();
     }},
    {"--exclusive", false,
     [](Options &options, std::string_view, std::string_view) {
         options.exclusive = true;
         return std::string();
     }},
    {"--deny-access", false,
     [](Options &options, std::string_view, std::string_view) {
         options.deny_access = true;
         return std::string();
     }},
    {"--verbose", false,
     [](Options &options, std::string_view, std::string_view) {
         options.verbose = true;
         return std::string();
     }},
};

// Only the exact name matches, with no abbreviations: "--temp" gives null. The pointer refers to
// the static table and stays valid.
const Rule *findRule(std::string_view name) {
    for (const Rule &rule : kRules) {
        if (rule.name == name) {
            return &rule;
        }
    }
    return nullptr;
}

// Sets only the message, so it relies on a new CommandLine starting with Action::Fail. Options
// read so far are not passed on.
CommandLine failure(std::string error) {
    CommandLine command_line;
    command_line.error = std::move(error);
    return command_line;
}

} // namespace

// Reads from left to right and stops at the first error or help request, so a mistake before
// "--help" is reported instead of the help. Action::Run is set only at the very end.
CommandLine parseCommandLine(std::span<const std::string_view> arguments) {
    CommandLine command_line;
    std::set<std::string_view> seen;
    for (size_t i = 0; i < arguments.size(); i++) {
        std::string_view argument = arguments[i];
        if (argument == "--help" || argument == "-h") {
            command_line.action = CommandLine::Action::ShowHelp;
            return command_line;
        }
        // Both "--option value" and "--option=value".
        size_t equals = argument.find('=');
        // Only the first equals sign splits: "--socket=/tmp/a=b" has the value "/tmp/a=b". Without
        // one, the name is the whole argument.
        std::string_view name = argument.substr(0, equals);
        const Rule *rule = findRule(name);
        if (rule == nullptr) {
            return failure("unknown option \"" + std::string(argument) + "\"");
        }
        // Both spellings share the rule's name, so "--delay 5 --delay=6" counts as given twice.
        if (!seen.insert(rule->name).second) {
            return failure(std::string(rule->name) + " given twice");
        }
        std::string_view value;
        if (equals != std::string_view::npos) {
            // The sign itself counts, not what follows it: "--verbose=" is refused as well.
            if (!rule->takes_value) {
                return failure(std::string(rule->name) + " takes no value");
            }
            value = argument.substr(equals + 1);
        } else if (rule->takes_value) {
            if (i + 1 == arguments.size()) {
                return failure(std::string(rule->name) + " needs a value");
            }
            // Steps past the next argument and takes it as it stands, even with leading dashes:
            // "--socket --verbose" makes "--verbose" the path.
            value = arguments[++i];
        }
        if (std::string error = rule->apply(command_line.options, rule->name, value); !error.empty()) {
            return failure(std::move(error));
        }
    }
    // An empty path given outright was refused by its rule, so this catches a command line without
    // the option.
    if (command_line.options.socket_path.empty()) {
        return failure("--socket is required");
    }
    command_line.action = CommandLine::Action::Run;
    return command_line;
}

// The start values in parentheses are written out by hand, so they have to be changed together
// with those in Options.
std::string usage(std::string_view program) {
    return "usage: " + std::string(program) +
           " --socket PATH [option...]\n"
           "Plays one ZOLM sensor on a Unix socket, for the emulated build of libZOLM.\n"
           "  --socket PATH            where to listen; prints \"ready\" once it does\n"
           "  --temperature W[,W...]   raw temperature words, used in turn, the last repeating (6500)\n"
           "  --humidity W[,W...]      raw humidity words, likewise (1500)\n"
           "  --delay MS[,MS...]       delay before each reply, over both kinds in order (0)\n"
           "  --drop N[,N...]          commands whose reply is never sent (still acknowledged)\n"
           "  --refuse N[,N...]        feature writes refused with EPIPE\n"
           "  --extra-reports W[,W...] after every reply, further input reports with these words, 10 ms apart\n"
           "  --exclusive              turn away other connections while one is open (EBUSY)\n"
           "  --deny-access            turn away every connection (EACCES), as a node without the udev rule\n"
           "  --unplug-after N         unplug once the Nth reply is sent or dropped\n"
           "  --verbose                one line per event on stderr\n"
           "Numbers are decimal or 0x hex; commands and replies count from 1.\n"
           "SIGUSR1 unplugs; SIGTERM and SIGINT too. Unplugging removes the socket and exits 0.\n";
}

} // namespace emulator
