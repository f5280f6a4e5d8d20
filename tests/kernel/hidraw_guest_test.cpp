// The hidraw build of the library on a real kernel, against sensors played
// through /dev/uhid. Runs as the test guest's only program and prints one
// line per case, then "N passed, N failed".

#include "fake_sensor.h"
#include "zolm.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cerrno>
#include <cstdio>
#include <exception>
#include <functional>
#include <glib.h>
#include <linux/input.h>
#include <linux/uhid.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr SensorIdentity kSensor{BUS_USB, 0x0C70, 0x0750};
constexpr int32_t kUnit = 7;
constexpr uid_t kNobody = 65534;

std::string hex(const uint8_t *bytes, size_t size) {
    std::string text;
    for (size_t i = 0; i < size; i++) {
        char byte[4];
        std::snprintf(byte, sizeof byte, i == 0 ? "%02x" : " %02x", bytes[i]);
        text += byte;
    }
    return text;
}

std::string describe(const std::vector<FeatureReport> &reports) {
    std::string text = "[";
    for (const FeatureReport &report : reports) {
        text += (text.size() > 1 ? ", " : "") + std::to_string(report.report_number) + "/" +
                std::to_string(report.report_type) + ":" + hex(report.data.data(), report.data.size());
    }
    return text + "]";
}

// A case's failed expectations, in the order found.
class Checks {
  public:
    void that(bool ok, const std::string &what) {
        if (!ok) {
            failures_ += (failures_.empty() ? "" : "; ") + what;
        }
    }
    void equal(const std::string &what, long actual, long expected) {
        that(actual == expected, what + " " + std::to_string(actual) + ", expected " + std::to_string(expected));
    }
    const std::string &failures() const { return failures_; }

  private:
    std::string failures_;
};

// --- Finding the sensor ---------------------------------------------------

struct OpenCase {
    const char *name;
    std::vector<SensorIdentity> attached; // created in this order
    int32_t status;
    int opened; // the one in attached that must be opened, -1 for none
};

const OpenCase kOpenCases[] = {
    {"opens the sensor by its USB vendor and product", {kSensor}, ZOLM_SUCCESS, 0},
    // udev lists 0003:0C70:074F before 0003:0C70:0750.
    {"passes over another device listed before the sensor", {{BUS_USB, 0x0C70, 0x074F}, kSensor}, ZOLM_SUCCESS, 1},
    {"leaves a device of another vendor alone", {{BUS_USB, 0x0C71, 0x0750}}, ZOLM_ERROR_ZOLMNOTFOUND, -1},
    {"leaves a device of another product alone", {{BUS_USB, 0x0C70, 0x0751}}, ZOLM_ERROR_ZOLMNOTFOUND, -1},
    {"leaves the sensor's IDs on another bus alone", {{BUS_BLUETOOTH, 0x0C70, 0x0750}}, ZOLM_ERROR_ZOLMNOTFOUND, -1},
};

void checkOpen(const OpenCase &open, Checks &checks) {
    std::vector<std::unique_ptr<FakeSensor>> devices;
    for (const SensorIdentity &identity : open.attached) {
        devices.push_back(std::make_unique<FakeSensor>(identity));
    }
    ZOLMHandle handle{};
    checks.equal("GetZOLMHandle", GetZOLMHandle(&handle, kUnit, nullptr), open.status);
    if (open.opened >= 0) {
        struct stat node {};
        checks.that(fstat(handle.interface, &node) == 0 && node.st_rdev == devices[open.opened]->node(),
                    "the descriptor is not the sensor's hidraw node");
    } else {
        checks.equal("descriptor", handle.interface, -1);
    }
    checks.equal("ReleaseZOLMHandle", ReleaseZOLMHandle(&handle), ZOLM_SUCCESS);
}

// --- Sampling -------------------------------------------------------------

// The two commands as the device must receive them: feature report 1 with
// the report ID first, then the command bytes.
const FeatureReport kCommands[] = {
    {1, UHID_FEATURE_REPORT, {0x01, 0x00, 0x00}}, // temperature
    {1, UHID_FEATURE_REPORT, {0x01, 0x01, 0x00}}, // humidity
};

struct SampleCase {
    const char *name;
    Replies replies; // to the temperature and the humidity command
    int32_t status;
    std::array<uint8_t, 4> readings; // result bytes 0-3
    uint8_t detail;                  // result byte 5
    size_t commands;                 // how many of kCommands reach the device
};

constexpr uint8_t kUnset = 0xFF;

const SampleCase kSampleCases[] = {
    {"a sample returns the words the sensor sent",
     {{{Answer::Reading, 0x1A2B}, {Answer::Reading, 0x3C4D}}},
     ZOLM_SUCCESS,
     {0x1A, 0x2B, 0x3C, 0x4D},
     0,
     2},
    {"a sensor that never answers times out", {}, ZOLM_ERROR_READTIMEOUT, {kUnset, kUnset, kUnset, kUnset}, 3, 1},
    {"a missing humidity reply times out after the temperature",
     {{{Answer::Reading, 0x1A2B}, {Answer::Silence, 0}}},
     ZOLM_ERROR_READTIMEOUT,
     {0x1A, 0x2B, kUnset, kUnset},
     3,
     2},
    {"a refused command fails the write with its errno",
     {{{Answer::Refusal, 0}, {Answer::Reading, 0x3C4D}}},
     ZOLM_ERROR_WRITEFAILED,
     {kUnset, kUnset, kUnset, kUnset},
     EIO,
     1},
};

void checkSample(const SampleCase &sample, Checks &checks) {
    FakeSensor sensor(kSensor, sample.replies);
    ZOLMHandle handle{};
    checks.equal("GetZOLMHandle", GetZOLMHandle(&handle, kUnit, nullptr), ZOLM_SUCCESS);

    std::array<uint8_t, ZOLM_SAMPLE_RESULT_SIZE> result{};
    checks.equal("SampleZOLM", SampleZOLM(&handle, result.data()), sample.status);
    checks.that(std::equal(sample.readings.begin(), sample.readings.end(), result.begin()),
                "readings " + hex(result.data(), 4) + ", expected " + hex(sample.readings.data(), 4));
    checks.equal("detail", result[5], sample.detail);
    if (sample.status == ZOLM_SUCCESS) {
        checks.that(result[4] < 9, "slice " + std::to_string(result[4]));
    }
    std::vector<FeatureReport> expected(kCommands, kCommands + sample.commands);
    std::vector<FeatureReport> received = sensor.featureReports();
    checks.that(received == expected, "feature reports " + describe(received) + ", expected " + describe(expected));
    checks.equal("ReleaseZOLMHandle", ReleaseZOLMHandle(&handle), ZOLM_SUCCESS);
}

// A reading that came while nobody ran the event loop (a late reply to an
// earlier command) waits in the kernel's queue; it must not pass for the
// reply to the next command, which comes only in the wait's third slice.
void checkEarlierReadingIsDiscarded(Checks &checks) {
    using std::chrono::milliseconds;
    FakeSensor sensor(kSensor, {{{Answer::Reading, 0x1A2B, milliseconds(250)}, {Answer::Reading, 0x3C4D}}});
    ZOLMHandle handle{};
    checks.equal("GetZOLMHandle", GetZOLMHandle(&handle, kUnit, nullptr), ZOLM_SUCCESS);
    // uhid hands the report to hidraw's queue before its write returns.
    sensor.sendReading(0x5555);

    std::array<uint8_t, ZOLM_SAMPLE_RESULT_SIZE> result{};
    checks.equal("SampleZOLM", SampleZOLM(&handle, result.data()), ZOLM_SUCCESS);
    checks.that(result[0] == 0x1A && result[1] == 0x2B, "temperature " + hex(result.data(), 2) + ", expected 1a 2b");
    checks.equal("ReleaseZOLMHandle", ReleaseZOLMHandle(&handle), ZOLM_SUCCESS);
}

// The program's handlers run inside the wait, and a report that comes while
// the last of a slice's handlers runs stays queued when the wait ends. Here
// the sensor repeats itself whenever a handler runs after the temperature
// reply was taken, so the last repeat is still queued when the humidity
// command goes out; it must not pass for that command's reply.
struct Repeater {
    const ZOLMHandle *handle;
    const FakeSensor *sensor;
};

gboolean repeatAfterTheTemperatureReply(gpointer data) {
    const Repeater *repeater = static_cast<const Repeater *>(data);
    bool awaiting_temperature = repeater->sensor->featureReports().size() == 1;
    if (awaiting_temperature && repeater->handle->reportReceived != 0) {
        repeater->sensor->sendReading(0x5555);
    }
    // A handler that keeps the loop busy, not spinning.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return G_SOURCE_CONTINUE;
}

void checkReportLeftFromTheTemperatureWaitIsDiscarded(Checks &checks) {
    FakeSensor sensor(kSensor, {{{Answer::Reading, 0x1A2B}, {Answer::Reading, 0x3C4D}}});
    ZOLMHandle handle{};
    checks.equal("GetZOLMHandle", GetZOLMHandle(&handle, kUnit, nullptr), ZOLM_SUCCESS);

    Repeater repeater{&handle, &sensor};
    GSource *handler = g_idle_source_new();
    g_source_set_priority(handler, G_PRIORITY_DEFAULT);
    g_source_set_callback(handler, repeatAfterTheTemperatureReply, &repeater, nullptr);
    g_source_attach(handler, nullptr);

    std::array<uint8_t, ZOLM_SAMPLE_RESULT_SIZE> result{};
    checks.equal("SampleZOLM", SampleZOLM(&handle, result.data()), ZOLM_SUCCESS);
    g_source_destroy(handler);
    g_source_unref(handler);
    checks.that(result[0] == 0x1A && result[1] == 0x2B, "temperature " + hex(result.data(), 2) + ", expected 1a 2b");
    checks.that(result[2] == 0x3C && result[3] == 0x4D, "humidity " + hex(result.data() + 2, 2) + ", expected 3c 4d");
    checks.equal("ReleaseZOLMHandle", ReleaseZOLMHandle(&handle), ZOLM_SUCCESS);
}

// --- Access ---------------------------------------------------------------

// devtmpfs makes the node root's alone (mode 0600), as a desktop has it
// without the udev rule: a user other than root is refused, and errno says so.
void checkRefusedOpenLeavesItsCause(Checks &checks) {
    FakeSensor sensor(kSensor);
    int report[2];
    checks.that(pipe(report) == 0, "no pipe");
    pid_t child = fork();
    if (child == 0) {
        close(report[0]);
        int outcome[2] = {-1, 0};
        if (setgid(kNobody) == 0 && setuid(kNobody) == 0) {
            ZOLMHandle handle{};
            errno = 0;
            outcome[0] = GetZOLMHandle(&handle, kUnit, nullptr);
            outcome[1] = errno;
        }
        bool written = write(report[1], outcome, sizeof outcome) == static_cast<ssize_t>(sizeof outcome);
        _exit(written ? 0 : 1);
    }
    close(report[1]);
    int outcome[2] = {-1, 0};
    checks.that(read(report[0], outcome, sizeof outcome) == static_cast<ssize_t>(sizeof outcome),
                "the unprivileged child reported nothing");
    close(report[0]);
    waitpid(child, nullptr, 0);
    checks.equal("GetZOLMHandle as nobody", outcome[0], ZOLM_ERROR_CANTACCESS);
    checks.equal("errno", outcome[1], EACCES);
}

// --- Removal --------------------------------------------------------------

struct Removals {
    int calls = 0;
    int inside_sample = 0;
    bool arguments_right = false;
    bool sampling = false;
    const ZOLMHandle *handle = nullptr;
};

Removals removals;

void noteRemoval(void *target, int32_t result, int32_t refcon, void *sender) {
    removals.calls++;
    removals.inside_sample += removals.sampling ? 1 : 0;
    removals.arguments_right = target == nullptr && result == 0 && refcon == kUnit && sender == removals.handle;
}

void checkRemovalDuringWait(Checks &checks) {
    FakeSensor sensor(kSensor, {{{Answer::Vanishing, 0}, {}}});
    ZOLMHandle handle{};
    removals = Removals{};
    removals.handle = &handle;
    checks.equal("GetZOLMHandle", GetZOLMHandle(&handle, kUnit, noteRemoval), ZOLM_SUCCESS);

    std::array<uint8_t, ZOLM_SAMPLE_RESULT_SIZE> result{};
    removals.sampling = true;
    checks.equal("SampleZOLM", SampleZOLM(&handle, result.data()), ZOLM_ERROR_READTIMEOUT);
    removals.sampling = false;
    checks.equal("callbacks inside SampleZOLM", removals.inside_sample, 1);
    checks.that(removals.arguments_right, "the callback's arguments are not (null, 0, unit, record)");

    // The node is gone: nothing more can be written, and nothing is announced twice.
    checks.equal("SampleZOLM after the removal", SampleZOLM(&handle, result.data()), ZOLM_ERROR_WRITEFAILED);
    checks.equal("callbacks", removals.calls, 1);
    checks.equal("ReleaseZOLMHandle", ReleaseZOLMHandle(&handle), ZOLM_SUCCESS);
}

struct Case {
    std::string name;
    std::function<void(Checks &)> run;
};

std::vector<Case> allCases() {
    std::vector<Case> cases;
    for (const OpenCase &open : kOpenCases) {
        cases.push_back({open.name, [&open](Checks &checks) { checkOpen(open, checks); }});
    }
    for (const SampleCase &sample : kSampleCases) {
        cases.push_back({sample.name, [&sample](Checks &checks) { checkSample(sample, checks); }});
    }
    cases.push_back({"a reading that came before the command is not its reply", checkEarlierReadingIsDiscarded});
    cases.push_back({"a report left from the temperature wait is not the humidity reply",
                     checkReportLeftFromTheTemperatureWaitIsDiscarded});
    cases.push_back({"a refused open leaves its cause in errno", checkRefusedOpenLeavesItsCause});
    cases.push_back({"a sensor removed during the wait is announced inside the call", checkRemovalDuringWait});
    return cases;
}

} // namespace

int main() {
    // The console is the only record; a crash must not swallow earlier lines.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    int passed = 0, failed = 0;
    for (const Case &testCase : allCases()) {
        Checks checks;
        try {
            testCase.run(checks);
        } catch (const std::exception &error) {
            checks.that(false, error.what());
        }
        if (checks.failures().empty()) {
            passed++;
            std::printf("PASS %s\n", testCase.name.c_str());
        } else {
            failed++;
            std::printf("FAIL %s: %s\n", testCase.name.c_str(), checks.failures().c_str());
        }
    }
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
