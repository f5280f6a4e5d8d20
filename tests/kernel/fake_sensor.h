#pragma once

// A sensor played through /dev/uhid: the guest kernel sees a HID device with
// the given bus and IDs, hid-generic gives it a hidraw node, and a thread of
// its own answers the feature reports that the library writes.

#include <array>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <sys/types.h>
#include <thread>
#include <vector>

struct uhid_event;

struct SensorIdentity {
    uint16_t bus;
    uint32_t vendor;
    uint32_t product;
};

// What the sensor does with one command, after it has acknowledged or refused
// the feature report.
enum class Answer {
    Reading,  // acknowledges, then sends the word as an input report
    Silence,  // acknowledges and sends nothing
    Refusal,  // fails the feature report
    Vanishing // acknowledges, then is unplugged 300 ms later
};

struct Reply {
    Answer answer = Answer::Silence;
    uint16_t word = 0;
    std::chrono::milliseconds delay{0}; // before a reading is sent
};

// The sensor's reply to each command byte: 0 temperature, 1 humidity.
using Replies = std::array<Reply, 2>;

// One feature report as it reached the device.
struct FeatureReport {
    uint8_t report_number;
    uint8_t report_type;
    std::vector<uint8_t> data;
    bool operator==(const FeatureReport &) const = default;
};

class FakeSensor {
  public:
    // Returns once the sensor's hidraw node exists; throws if it never shows.
    FakeSensor(SensorIdentity identity, Replies replies = {});
    ~FakeSensor();
    FakeSensor(const FakeSensor &) = delete;
    FakeSensor &operator=(const FakeSensor &) = delete;

    // The device number of the sensor's hidraw node.
    dev_t node() const { return node_; }

    std::vector<FeatureReport> featureReports() const;

    // Sends an input report holding word, unasked.
    void sendReading(uint16_t word) const;

  private:
    void serve();
    void answer(uint32_t request_id, const FeatureReport &report);
    void send(const uhid_event &event) const;
    void shutDown();

    const Replies replies_;
    int uhid_;
    int stop_;
    dev_t node_ = 0;
    mutable std::mutex mutex_;
    std::vector<FeatureReport> reports_;
    std::thread server_;
};
