// An exception that nothing caught, thrown in a real child program: what it
// leaves in its data log, in the system log (a real socket at /dev/log in the
// test's own mount namespace) and on stderr, and how it ends.
#include "ChildProcess.h"
#include "SystemLogCapture.h"
#include "TemporaryHome.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <regex>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// RunToEnd turns death by a signal into 128 plus its number, so a plain abort (SIGABRT, 6) gives
// 134 and cannot pass for this status.
constexpr int kTerminatedStatus = 70;
// Stands in the data log before the child starts, so a log that was truncated instead of appended
// to shows up as a mismatch.
const std::string kEarlierRow = "12/31/26 1:00:00 AM UTC\tCellar\t21.50C\t45.3%\t9.12C\n";
// Field 1 is the time of writing, in the user's short date and long time.
const std::string kTimeField = R"(\d+/\d+/\d+ \d+:\d\d:\d\d [AP]M \S+)";

// The fields from where to message become the child's arguments; the two optionals are what the
// test expects back. An empty string there differs from nullopt: EmptyMessage wants a row whose
// last field is blank, not a missing row.
struct ExceptionCase {
    const char *name;
    const char *where;
    const char *kind;
    int number;
    bool dataLogOpen;
    const char *switches;
    std::string message;
    // Goes into a regular expression unescaped, so it must hold no character that is special
    // there.
    std::optional<std::string> rowMessage; // the exception row's last field, when one is written
    std::optional<std::string> logLine;    // after "Vapomon: ", when one is written
};

void PrintTo(const ExceptionCase &c, std::ostream *out) {
    *out << c.name;
}

// Each name becomes part of a gtest test name, so it must be unique and made of letters and
// digits. AnotherTypeIsUnknown throws the int 5 and still expects (0), since that number is not
// reported.
const ExceptionCase kCases[] = {
    {"OwnTypeToBoth", "handler", "own", 42, true, "ds", "sensor gone wild", "sensor gone wild",
     "Vapomon Runtime Exception - Terminated sensor gone wild (42)"},
    {"NoDataLogButTheSystemLog", "handler", "own", 7, false, "ds", "no log", std::nullopt,
     "Vapomon Runtime Exception - Terminated no log (7)"},
    {"BothSwitchesOff", "handler", "own", 7, true, "-", "quiet", std::nullopt, std::nullopt},
    {"OnlyTheDataLog", "handler", "own", 7, true, "d", "row only", "row only", std::nullopt},
    {"EmptyMessage", "handler", "own", -3, true, "ds", "", "", "Vapomon Runtime Exception - Terminated  (-3)"},
    {"StandardExceptionHasNumber0", "handler", "std", 0, true, "ds", "plain", "plain",
     "Vapomon Runtime Exception - Terminated plain (0)"},
    {"SystemErrorKeepsItsCode", "handler", "system", 28, true, "ds", "write", "write: No space left on device",
     "Vapomon Runtime Exception - Terminated write: No space left on device (28)"},
    {"AnotherTypeIsUnknown", "handler", "other", 5, true, "ds", "", "unknown exception",
     "Vapomon Runtime Exception - Terminated unknown exception (0)"},
    {"LineBreaksBecomeBlanks", "handler", "own", 1, true, "ds", "a\tb\rc\nd", "a b c d",
     "Vapomon Runtime Exception - Terminated a b c d (1)"},
    {"OffTheMainThreadOnlyTheSystemLog", "thread", "own", 9, true, "ds", "worker", std::nullopt,
     "Vapomon Runtime Exception - Terminated worker (9)"},
    {"OffTheMainThreadTheSystemLogSwitchCounts", "thread", "own", 9, true, "d", "worker", std::nullopt, std::nullopt},
    {"BeforeTheMainWindowNothing", "start", "own", 9, true, "ds", "too early", std::nullopt, std::nullopt},
};

struct Ended {
    int status = -1;
    std::string output;
};

Ended RunToEnd(const std::vector<std::string> &argv) {
    ChildProcess child = SpawnWithOutput(argv, true);
    Ended ended;
    char buffer[4096];
    ssize_t got;
    // Reading to the end comes before waitpid: a child blocked on a full pipe would never exit if
    // it were waited for first. There is no time limit, so a child that never ends hangs the test.
    while ((got = read(child.output, buffer, sizeof buffer)) > 0) {
        ended.output.append(buffer, static_cast<size_t>(got));
    }
    close(child.output);
    int status = 0;
    waitpid(child.pid, &status, 0);
    ended.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return ended;
}

// A file that cannot be opened reads as an empty string, which no expectation here accepts.
std::string Contents(const std::filesystem::path &path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

} // namespace

class LastChance : public testing::TestWithParam<ExceptionCase> {
  protected:
    void SetUp() override {
        // Skipping in SetUp also keeps the test body from running.
        if (std::string reason = SystemLogCapture::unavailableReason(); !reason.empty()) {
            GTEST_SKIP() << reason;
        }
        // The child's lock goes into this home; no bus to claim a name on.
        unsetenv("XDG_RUNTIME_DIR");
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        // Fixes the month/day/year and AM/PM form that kTimeField matches.
        setenv("LC_ALL", "en_US.UTF-8", 1);
    }

    TemporaryHome home;
};

TEST_P(LastChance, ReportsAsTheSwitchesSayAndEnds) {
    const ExceptionCase &c = GetParam();
    const std::filesystem::path dataLog = home.path() / "ZOLMLog.txt";
    // The temporary stream closes at the end of this statement, so the row is in the file before
    // the child opens it.
    std::ofstream(dataLog) << kEarlierRow;
    SystemLogCapture log;

    const Ended ended = RunToEnd({THROWING_VAPOMON_PATH, c.where, c.kind, std::to_string(c.number),
                                  c.dataLogOpen ? dataLog.string() : "-", c.switches, c.message});

    EXPECT_EQ(ended.status, kTerminatedStatus) << ended.output;
    // Expected whatever the switches say, even with both off.
    EXPECT_TRUE(
        std::regex_search(ended.output, std::regex("(^|\n)Vapomon: terminated by an unhandled exception: [^\n]*\n")))
        << ended.output;
    if (c.rowMessage) {
        // The inner replace puts a backslash before each dot and percent sign, so 21.50C becomes
        // 21\.50C and matches only itself. regex_match must cover the whole file: the earlier row,
        // one new row and nothing after it.
        EXPECT_TRUE(
            std::regex_match(Contents(dataLog),
                             std::regex(std::regex_replace(kEarlierRow, std::regex(R"([.%])"), R"(\$&)") + kTimeField +
                                        "\tVapomon Runtime Exception - Terminated\t" + *c.rowMessage + "\n")))
            << Contents(dataLog);
    } else {
        EXPECT_EQ(Contents(dataLog), kEarlierRow);
    }
    // The child has already ended, so 300 ms is enough to see that nothing was logged.
    std::optional<std::string> line = log.nextLine(std::chrono::milliseconds(c.logLine ? 5000 : 300));
    if (c.logLine) {
        ASSERT_TRUE(line) << ended.output;
        // The syslog priority is facility times 8 plus severity: user (1) and error (3) give 11.
        const std::string prefix = "<11>";
        EXPECT_EQ(line->substr(0, prefix.size()), prefix) << *line;
        // Skips what precedes the message; the tag with its colon and blank is 9 characters long.
        EXPECT_EQ(line->substr(line->find("Vapomon: ") + 9), *c.logLine) << *line;
    } else {
        EXPECT_FALSE(line) << *line;
    }
}

// The report fails in turn (and so reaches the terminate handler): the
// program still ends at once instead of reporting again and again.
TEST_F(LastChance, AFailingReportEndsTheProgramOnce) {
    // GetParam has no value in a TEST_F, so the arguments are spelled out; the number must still
    // parse, as the child converts it before throwing.
    const Ended ended = RunToEnd({THROWING_VAPOMON_PATH, "handler", "unreadable", "0", "-", "ds", ""});
    EXPECT_EQ(ended.status, kTerminatedStatus) << ended.output;
    EXPECT_EQ(ended.output.find("terminated by an unhandled exception"), std::string::npos) << ended.output;
}

INSTANTIATE_TEST_SUITE_P(UnhandledException, LastChance, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<ExceptionCase> &info) { return info.param.name; });
