#include "fake_sensor.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <linux/uhid.h>
#include <poll.h>
#include <stdexcept>
#include <string>
#include <sys/eventfd.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <system_error>
#include <unistd.h>

namespace {

// Report ID 1 on a vendor-defined page: an 8-byte input report that carries
// the reading and a 2-byte feature report that carries the command.
constexpr uint8_t kReportDescriptor[] = {
    0x06, 0x00, 0xFF, // Usage Page (Vendor Defined 0xFF00)
    0x09, 0x01,       // Usage (1)
    0xA1, 0x01,       // Collection (Application)
    0x85, 0x01,       //   Report ID (1)
    0x15, 0x00,       //   Logical Minimum (0)
    0x26, 0xFF, 0x00, //   Logical Maximum (255)
    0x75, 0x08,       //   Report Size (8)
    0x95, 0x08,       //   Report Count (8)
    0x09, 0x02,       //   Usage (2)
    0x81, 0x02,       //   Input (Data, Variable, Absolute)
    0x95, 0x02,       //   Report Count (2)
    0x09, 0x03,       //   Usage (3)
    0xB1, 0x02,       //   Feature (Data, Variable, Absolute)
    0xC0,             // End Collection
};
constexpr uint8_t kReportId = 1;
constexpr size_t kInputReportSize = 1 + 8;
// Bytes 2-7 of a reading: anything but the word, so that a library reading
// the wrong bytes is caught.
constexpr uint8_t kFiller = 0xA5;
constexpr auto kUnplugDelay = std::chrono::milliseconds(300);
constexpr auto kNodeTimeout = std::chrono::seconds(5);

// hid-generic binds the device and hidraw registers its node some time
// after UHID_CREATE2 returns; each sensor gets a name to be found by.
std::string uniqueName() {
    static std::atomic<int> created{0};
    return "ZOLM fake sensor " + std::to_string(++created);
}

bool hasLine(const std::filesystem::path &file, const std::string &wanted) {
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        if (line == wanted) {
            return true;
        }
    }
    return false;
}

// The device number of the hidraw node whose HID device has this name, once
// devtmpfs has made the node that udev will name; 0 until then.
dev_t findHidrawNode(const std::string &name) {
    for (const auto &entry : std::filesystem::directory_iterator("/sys/class/hidraw")) {
        if (!hasLine(entry.path() / "device" / "uevent", "HID_NAME=" + name)) {
            continue;
        }
        std::ifstream dev(entry.path() / "dev");
        unsigned major = 0, minor = 0;
        char colon = 0;
        struct stat node {};
        std::string path = "/dev/" + entry.path().filename().string();
        if (dev >> major >> colon >> minor && stat(path.c_str(), &node) == 0 && node.st_rdev == makedev(major, minor)) {
            return node.st_rdev;
        }
    }
    return 0;
}

dev_t waitForHidrawNode(const std::string &name) {
    auto deadline = std::chrono::steady_clock::now() + kNodeTimeout;
    dev_t node = 0;
    while ((node = findHidrawNode(name)) == 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return node;
}

} // namespace

FakeSensor::FakeSensor(SensorIdentity identity, Replies replies)
    : replies_(replies), uhid_(open("/dev/uhid", O_RDWR | O_CLOEXEC)), stop_(eventfd(0, EFD_CLOEXEC)) {
    if (uhid_ < 0 || stop_ < 0) {
        throw std::system_error(errno, std::generic_category(), "opening /dev/uhid");
    }
    std::string name = uniqueName();
    uhid_event create{};
    create.type = UHID_CREATE2;
    uhid_create2_req &request = create.u.create2;
    std::snprintf(reinterpret_cast<char *>(request.name), sizeof request.name, "%s", name.c_str());
    request.rd_size = sizeof kReportDescriptor;
    request.bus = identity.bus;
    request.vendor = identity.vendor;
    request.product = identity.product;
    std::memcpy(request.rd_data, kReportDescriptor, sizeof kReportDescriptor);
    send(create);

    server_ = std::thread(&FakeSensor::serve, this);
    node_ = waitForHidrawNode(name);
    if (node_ == 0) {
        shutDown();
        throw std::runtime_error("no hidraw node appeared for " + name);
    }
}

FakeSensor::~FakeSensor() {
    shutDown();
}

void FakeSensor::shutDown() {
    uint64_t stop = 1;
    if (write(stop_, &stop, sizeof stop) < 0) {
        std::perror("FakeSensor: stopping its thread");
    }
    server_.join();
    // Closing /dev/uhid removes the device, synchronously, if still there.
    close(uhid_);
    close(stop_);
}

std::vector<FeatureReport> FakeSensor::featureReports() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return reports_;
}

void FakeSensor::serve() {
    pollfd watched[2] = {{uhid_, POLLIN, 0}, {stop_, POLLIN, 0}};
    for (;;) {
        if (poll(watched, 2, -1) < 0 && errno != EINTR) {
            std::perror("FakeSensor: poll");
            return;
        }
        if (watched[1].revents != 0) {
            return;
        }
        if ((watched[0].revents & POLLIN) == 0) {
            continue;
        }
        uhid_event event{};
        if (read(uhid_, &event, sizeof event) < 0) {
            continue;
        }
        if (event.type == UHID_SET_REPORT) {
            const uhid_set_report_req &request = event.u.set_report;
            FeatureReport report{request.rnum, request.rtype,
                                 std::vector<uint8_t>(request.data, request.data + request.size)};
            {
                std::lock_guard<std::mutex> lock(mutex_);
                reports_.push_back(report);
            }
            answer(request.id, report);
        }
    }
}

void FakeSensor::answer(uint32_t request_id, const FeatureReport &report) {
    // The command byte follows the report ID.
    uint8_t command = report.data.size() > 1 ? report.data[1] : 0xFF;
    Reply reply = command < replies_.size() ? replies_[command] : Reply{};

    uhid_event acknowledgement{};
    acknowledgement.type = UHID_SET_REPORT_REPLY;
    acknowledgement.u.set_report_reply.id = request_id;
    acknowledgement.u.set_report_reply.err = reply.answer == Answer::Refusal ? EIO : 0;
    send(acknowledgement);

    if (reply.answer == Answer::Reading) {
        std::this_thread::sleep_for(reply.delay);
        sendReading(reply.word);
    } else if (reply.answer == Answer::Vanishing) {
        // Late enough that the feature report has returned and the library
        // is waiting for the reply: the kernel fails a feature report that
        // is still pending when its device goes.
        std::this_thread::sleep_for(kUnplugDelay);
        uhid_event destroy{};
        destroy.type = UHID_DESTROY;
        send(destroy);
    }
}

void FakeSensor::sendReading(uint16_t word) const {
    uhid_event input{};
    input.type = UHID_INPUT2;
    input.u.input2.size = kInputReportSize;
    std::memset(input.u.input2.data, kFiller, kInputReportSize);
    input.u.input2.data[0] = kReportId;
    input.u.input2.data[1] = static_cast<uint8_t>(word >> 8);
    input.u.input2.data[2] = static_cast<uint8_t>(word & 0xFF);
    send(input);
}

void FakeSensor::send(const uhid_event &event) const {
    if (write(uhid_, &event, sizeof event) != static_cast<ssize_t>(sizeof event)) {
        std::perror("FakeSensor: writing to /dev/uhid");
    }
}
