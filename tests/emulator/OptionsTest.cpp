/*
 * Feeds argument lists to the emulator's command line parser and checks the options or the error
 * that come out. Two tables drive most of it: accepted lines are compared with default options
 * plus the changes a case names, and rejected lines must fail with a message that mentions the
 * culprit. Separate tests cover the two rules about what must be present: a socket is required,
 * except when help is asked for.
 */
#include "options.h"

#include <functional>
#include <gtest/gtest.h>
#include <string_view>
#include <vector>

using emulator::CommandLine;
using emulator::Options;
using emulator::parseCommandLine;
using std::chrono::milliseconds;

namespace {

// The parsed arguments are views, not strings; this one refers to a literal and so stays valid for
// the whole run.
constexpr std::string_view kSocket = "/tmp/s/sensor0";

CommandLine parse(const std::vector<std::string_view> &arguments) {
    return parseCommandLine(arguments);
}

struct AcceptedCase {
    const char *name;
    std::vector<std::string_view> arguments;
    // Applied to default Options that already hold the socket path, so a case sets only the fields
    // its arguments change.
    std::function<void(Options &)> differences_from_defaults;
};

const AcceptedCase kAccepted[] = {
    {"SocketAloneKeepsTheDefaults",
     {"--socket", kSocket},
     [](Options &options) {
         // Spells out the defaults, though the expected options start from them: the other cases
         // would follow a changed default silently, while this one fails.
         options.temperature_words = {6500};
         options.humidity_words = {1500};
         options.reply_delays = {milliseconds(0)};
     }},
    {"SequencesInDecimalAndHex",
     {"--temperature", "0,1,65535", "--socket", kSocket, "--humidity", "0x10,0XFFFF,0x0"},
     [](Options &options) {
         // Both ends of the 16-bit range are accepted, and the hex prefix may be in either case:
         // 0x10 gives 16 and 0XFFFF gives 65535.
         options.temperature_words = {0, 1, 65535};
         options.humidity_words = {16, 65535, 0};
     }},
    {"ValuesAfterAnEqualsSign",
     {"--socket=/tmp/s/sensor0", "--delay=0,850", "--unplug-after=0x2"},
     [](Options &options) {
         options.reply_delays = {milliseconds(0), milliseconds(850)};
         // Single numbers take hex as well as the sequences do: 0x2 gives 2.
         options.unplug_after_reply = 2;
     }},
    {"EveryOption",
     {"--socket", kSocket, "--drop", "1,3", "--refuse", "2", "--unplug-after", "4", "--delay", "2147483647",
      "--exclusive", "--verbose", "--extra-reports", "0xFFFF,0", "--deny-access"},
     [](Options &options) {
         options.extra_words = {65535, 0};
         options.deny_access = true;
         options.dropped_replies = {1, 3};
         options.refused_writes = {2};
         options.unplug_after_reply = 4;
         // The longest delay accepted; one millisecond more, 2147483648, is among the rejected
         // cases.
         options.reply_delays = {milliseconds(2147483647)};
         options.exclusive = true;
         options.verbose = true;
     }},
};

struct RejectedCase {
    const char *name;
    std::vector<std::string_view> arguments; // after a valid --socket
    // A part of the message, not all of it, so the wording around it may change. Where the quoted
    // value is included, the message must repeat the argument as it was typed.
    std::string_view error_mentions;
};

const RejectedCase kRejected[] = {
    {"WordAboveSixteenBits", {"--temperature", "65536"}, "\"65536\" for --temperature"},
    {"HexWordAboveSixteenBits", {"--humidity", "0x10000"}, "--humidity"},
    {"NegativeWord", {"--temperature", "-1"}, "--temperature"},
    {"ExtraWordAboveSixteenBits", {"--extra-reports", "1,65536"}, "--extra-reports"},
    {"EmptyItem", {"--humidity", "1,,2"}, "\"1,,2\""},
    {"TrailingComma", {"--delay", "5,"}, "--delay"},
    {"HexPrefixWithoutDigits", {"--temperature", "0x"}, "--temperature"},
    {"TrailingGarbage", {"--delay", "12ms"}, "--delay"},
    {"LeadingBlank", {"--delay", " 12"}, "--delay"},
    {"DelayTooLong", {"--delay", "2147483648"}, "--delay"},
    {"CommandNumberZero", {"--drop", "0"}, "--drop"},
    {"WriteNumberZero", {"--refuse", "2,0"}, "--refuse"},
    {"UnplugAfterZero", {"--unplug-after", "0"}, "--unplug-after"},
    {"UnplugAfterTakesOneNumber", {"--unplug-after", "1,2"}, "--unplug-after"},
    {"MissingValue", {"--drop"}, "--drop needs a value"},
    {"ValueForAFlag", {"--exclusive=yes"}, "--exclusive takes no value"},
    {"OptionGivenTwice", {"--humidity", "1", "--humidity", "2"}, "--humidity given twice"},
    {"UnknownOption", {"--temprature", "1"}, "unknown option \"--temprature\""},
    {"StrayArgument", {"sensor1"}, "\"sensor1\""},
};

} // namespace

class AcceptedCommandLine : public testing::TestWithParam<AcceptedCase> {};

TEST_P(AcceptedCommandLine, GivesTheOptions) {
    Options expected;
    expected.socket_path = kSocket;
    // Runs after the socket path is set, so a case could override that too.
    GetParam().differences_from_defaults(expected);

    CommandLine command_line = parse(GetParam().arguments);
    // Stops here on a failed parse and prints the parser's error, which tells more than a row of
    // mismatched fields would.
    ASSERT_EQ(command_line.action, CommandLine::Action::Run) << command_line.error;
    const Options &options = command_line.options;
    // Compared field by field: an option added to Options needs its own line here, or a wrong
    // value for it goes unnoticed.
    EXPECT_EQ(options.socket_path, expected.socket_path);
    EXPECT_EQ(options.temperature_words, expected.temperature_words);
    EXPECT_EQ(options.humidity_words, expected.humidity_words);
    EXPECT_EQ(options.reply_delays, expected.reply_delays);
    EXPECT_EQ(options.dropped_replies, expected.dropped_replies);
    EXPECT_EQ(options.refused_writes, expected.refused_writes);
    EXPECT_EQ(options.extra_words, expected.extra_words);
    EXPECT_EQ(options.exclusive, expected.exclusive);
    EXPECT_EQ(options.deny_access, expected.deny_access);
    EXPECT_EQ(options.unplug_after_reply, expected.unplug_after_reply);
    EXPECT_EQ(options.verbose, expected.verbose);
}

INSTANTIATE_TEST_SUITE_P(Options, AcceptedCommandLine, testing::ValuesIn(kAccepted),
                         [](const testing::TestParamInfo<AcceptedCase> &info) { return info.param.name; });

class RejectedCommandLine : public testing::TestWithParam<RejectedCase> {};

TEST_P(RejectedCommandLine, SaysWhatIsWrong) {
    std::vector<std::string_view> arguments{"--socket", kSocket};
    // The case's arguments follow a valid socket, so the failure comes from them and not from a
    // missing --socket. For the same reason a case must not give --socket again, since an option
    // given twice is an error itself.
    arguments.insert(arguments.end(), GetParam().arguments.begin(), GetParam().arguments.end());
    CommandLine command_line = parse(arguments);
    EXPECT_EQ(command_line.action, CommandLine::Action::Fail);
    EXPECT_NE(command_line.error.find(GetParam().error_mentions), std::string::npos) << command_line.error;
}

INSTANTIATE_TEST_SUITE_P(Options, RejectedCommandLine, testing::ValuesIn(kRejected),
                         [](const testing::TestParamInfo<RejectedCase> &info) { return info.param.name; });

TEST(CommandLine, TheSocketIsRequired) {
    // No arguments at all, another option alone, and a socket with an empty value must each fail
    // with a message that names --socket.
    for (const auto &arguments : {std::vector<std::string_view>{}, {"--verbose"}, {"--socket="}}) {
        CommandLine command_line = parse(arguments);
        EXPECT_EQ(command_line.action, CommandLine::Action::Fail);
        EXPECT_NE(command_line.error.find("--socket"), std::string::npos) << command_line.error;
    }
}

TEST(CommandLine, HelpNeedsNothingElse) {
    // Succeeds without --socket, which a normal run demands.
    EXPECT_EQ(parse({"--help"}).action, CommandLine::Action::ShowHelp);
}
