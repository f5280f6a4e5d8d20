#pragma once

#include "listening_socket.h"
#include "options.h"
#include "sensor.h"
#include "signal_events.h"
#include "unique_fd.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace emulator {

// The sensor on its socket: one poll loop over the signals, the listening
// socket and the connections, with the replies that are due as its timers.
class Server {
  public:
    Server(const Options &options, ListeningSocket &listener, SignalEvents &signals);

    // Serves until the sensor is unplugged, by the script or by a signal.
    // Throws std::system_error when polling itself fails.
    void run();

  private:
    using Clock = std::chrono::steady_clock;
    using ConnectionId = uint32_t;

    struct PendingReply {
        ConnectionId connection;
        Reply reply;
        bool extra = false; // one of --extra-reports, after the reply itself
    };

    int millisecondsToNextReply() const;
    void takeSignal();
    void acceptConnection();
    void closeHungUpConnections();
    void serveConnection(ConnectionId id);
    void takePacket(ConnectionId id, const uint8_t *bytes, size_t length);
    void sendDueReplies();
    void scheduleExtraReports(const PendingReply &sent, Clock::time_point sent_at);
    bool sendTo(ConnectionId id, const ZOLMEmulatorMessage &message);
    void closeConnection(ConnectionId id, std::string_view why);
    void unplug(const std::string &why);
    void note(const std::string &event) const;

    const Options &options_;
    ListeningSocket &listener_;
    SignalEvents &signals_;
    Sensor sensor_;
    std::map<ConnectionId, UniqueFd> connections_;
    ConnectionId last_connection_ = 0;
    // Equal deadlines keep the order the commands came in.
    std::multimap<Clock::time_point, PendingReply> pending_;
    bool unplugged_ = false;
};

} // namespace emulator
