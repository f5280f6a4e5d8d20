/*
 * Runs the emulated sensor as one poll loop over signals, new clients and open connections. A
 * packet passes from serveConnection through takePacket to the Sensor and is acknowledged at once;
 * a promised reply waits in pending_ until sendDueReplies sends or drops it. The earliest deadline
 * in pending_ also sets the poll timeout. Closing a connection removes its pending replies, so
 * every entry there belongs to an open connection. Unplugging empties both maps and ends the loops
 * through unplugged_.
 */
#include "server.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <poll.h>
#include <sys/socket.h>
#include <system_error>
#include <vector>

namespace emulator {
namespace {

std::string hex(const uint8_t *bytes, size_t length) {
    std::string text;
    for (size_t i = 0; i < length; i++) {
        // Room for a space, two digits and the terminating zero.
        char byte[4];
        std::snprintf(byte, sizeof byte, i == 0 ? "%02x" : " %02x", bytes[i]);
        text += byte;
    }
    return text;
}

std::string errorName(int error) {
    // Gives null for a number without a name; the number itself is shown then.
    const char *name = strerrorname_np(error);
    return name != nullptr ? name : std::to_string(error);
}

ZOLMEmulatorMessage message(uint8_t type, uint8_t status = 0) {
    ZOLMEmulatorMessage packet{};
    packet.type = type;
    packet.status = status;
    return packet;
}

// 0 on success, otherwise the errno of the failure.
int transmit(int fd, const ZOLMEmulatorMessage &packet) {
    // MSG_DONTWAIT keeps a client that does not read from stalling the whole loop: a full buffer
    // comes back as EAGAIN. MSG_NOSIGNAL turns a broken connection into EPIPE.
    if (send(fd, &packet, sizeof packet, MSG_NOSIGNAL | MSG_DONTWAIT) == static_cast<ssize_t>(sizeof packet)) {
        return 0;
    }
    return errno;
}

// An empty packet reads as zero bytes too; only the hang-up flags tell the
// end of the connection from it.
bool peerHungUp(int fd) {
    pollfd watched{fd, POLLRDHUP, 0};
    return poll(&watched, 1, 0) == 1 && (watched.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0;
}

std::string describe(const Reply &reply) {
    return std::string(measurementName(reply.measurement)) + " " + std::to_string(reply.word) + " (" +
           hex(std::array<uint8_t, 2>{uint8_t(reply.word >> 8), uint8_t(reply.word)}.data(), 2) + ")";
}

} // namespace

Server::Server(const Options &options, ListeningSocket &listener, SignalEvents &signals)
    : options_(options), listener_(listener), signals_(signals), sensor_(options) {}

void Server::run() {
    while (!unplugged_) {
        // The listening socket is polled before the connections: a client
        // that hung up and connected again then shows both, and the hang-up
        // is served first, so an exclusive sensor does not turn it away.
        std::vector<pollfd> watched{{signals_.fd(), POLLIN, 0}, {listener_.fd(), POLLIN, 0}};
        // watched_connections[i] goes with watched[i + 2], after the two fixed entries. The ids
        // are copied because serving a connection may erase it from connections_.
        std::vector<ConnectionId> watched_connections;
        for (const auto &[id, fd] : connections_) {
            watched.push_back({fd.get(), POLLIN | POLLRDHUP, 0});
            watched_connections.push_back(id);
        }
        if (poll(watched.data(), watched.size(), millisecondsToNextReply()) < 0) {
            if (errno == EINTR) {
                // Starting over also works out the timeout afresh.
                continue;
            }
            throw std::system_error(errno, std::generic_category(), "poll failed");
        }
        if (watched[0].revents != 0) {
            takeSignal();
        }
        for (size_t i = 0; i < watched_connections.size() && !unplugged_; i++) {
            if (watched[i + 2].revents != 0) {
                serveConnection(watched_connections[i]);
            }
        }
        if (!unplugged_ && watched[1].revents != 0) {
            acceptConnection();
        }
        // Runs on every turn, not only after a timeout, so a reply that fell due while packets
        // were served still goes out. After an unplug pending_ is empty and this does nothing.
        sendDueReplies();
    }
}

int Server::millisecondsToNextReply() const {
    if (pending_.empty()) {
        // A negative timeout lets poll wait until a descriptor has something to report.
        return -1;
    }
    // Rounded up, since 0.4 ms cut down to 0 would keep the loop spinning until the deadline. An
    // overdue reply gives a negative wait, which the clamp makes 0; passed on as it is, it would
    // mean waiting without limit.
    auto wait = std::chrono::ceil<std::chrono::milliseconds>(pending_.begin()->first - Clock::now()).count();
    return static_cast<int>(std::clamp<decltype(wait)>(wait, 0, INT_MAX));
}

void Server::takeSignal() {
    if (int number = signals_.take(); number != 0) {
        unplug(std::string("on SIG") + sigabbrev_np(number));
    }
}

void Server::acceptConnection() {
    UniqueFd fd(accept4(listener_.fd(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
    if (fd.get() < 0) {
        // A failed accept costs only this attempt; the loop goes on serving the others.
        return;
    }
    // Clients turned away use up an id as well, so the notes can tell them apart.
    ConnectionId id = ++last_connection_;
    if (options_.deny_access) {
        // The descriptor closes when fd goes out of scope, after the refusal has been written.
        transmit(fd.get(), message(ZOLM_EMULATOR_REFUSED, EACCES));
        note("connection " + std::to_string(id) + " turned away: access denied");
        return;
    }
    if (options_.exclusive) {
        // The holder may have hung up since the last poll, so this is checked again just before
        // the sensor is called held.
        closeHungUpConnections();
        if (!connections_.empty()) {
            transmit(fd.get(), message(ZOLM_EMULATOR_REFUSED, EBUSY));
            note("connection " + std::to_string(id) + " turned away: the sensor is held");
            return;
        }
    }
    // Sent before the connection is stored, so the acceptance comes ahead of any acknowledgement
    // or reply.
    if (int error = transmit(fd.get(), message(ZOLM_EMULATOR_ACCEPTED)); error != 0) {
        note("connection " + std::to_string(id) + " lost before it was accepted: " + errorName(error));
        return;
    }
    connections_.emplace(id, std::move(fd));
    note("connection " + std::to_string(id) + " accepted");
}

void Server::closeHungUpConnections() {
    // Collected first, because serveConnection may erase from connections_, which would invalidate
    // the iterator of a loop over it.
    std::vector<ConnectionId> hung_up;
    for (const auto &[id, fd] : connections_) {
        if (peerHungUp(fd.get())) {
            hung_up.push_back(id);
        }
    }
    // Serving reads what they sent before they went, then sees the end.
    for (ConnectionId id : hung_up) {
        serveConnection(id);
    }
}

void Server::serveConnection(ConnectionId id) {
    // One byte more than a packet, so that an oversized one shows as such.
    std::array<uint8_t, sizeof(ZOLMEmulatorMessage) + 1> packet;
    while (!unplugged_) {
        // Looked up on each pass: takePacket closes the connection when the acknowledgement cannot
        // be sent, and the old descriptor must not be read again.
        auto connection = connections_.find(id);
        if (connection == connections_.end()) {
            return;
        }
        int fd = connection->second.get();
        ssize_t length = recv(fd, packet.data(), packet.size(), MSG_DONTWAIT);
        if (length < 0) {
            if (errno == EINTR) {
                continue;
            }
            // EAGAIN means that all waiting packets have been read; other errors end the
            // connection.
            if (errno != EAGAIN && errno != EWOULDBLOCK) {
                closeConnection(id, errorName(errno));
            }
            return;
        }
        // An empty packet from a client that is still there falls through to takePacket, which
        // ignores it as one of 0 bytes.
        if (length == 0 && peerHungUp(fd)) {
            closeConnection(id, "closed by the client");
            return;
        }
        takePacket(id, packet.data(), static_cast<size_t>(length));
    }
}

void Server::takePacket(ConnectionId id, const uint8_t *bytes, size_t length) {
    std::string connection = "connection " + std::to_string(id) + ": ";
    if (length != sizeof(ZOLMEmulatorMessage)) {
        note(connection + "ignored a packet of " + std::to_string(length) + " bytes");
        return;
    }
    ZOLMEmulatorMessage feature;
    // Copied rather than cast, since the byte buffer need not be aligned for the struct.
    std::memcpy(&feature, bytes, sizeof feature);
    if (feature.type != ZOLM_EMULATOR_FEATURE) {
        note(connection + "ignored a packet of type " + hex(&feature.type, 1));
        return;
    }

    // Packets ignored above never get here, so they do not shift the scripted write numbers.
    FeatureOutcome outcome = sensor_.takeFeature(feature);
    // The length comes from the client and may exceed the data array, so the dump is capped.
    std::string event = connection + "feature write " + std::to_string(outcome.write_number) + " [" +
                        hex(feature.data, std::min<size_t>(feature.length, ZOLM_EMULATOR_DATA_MAX)) + "]";
    if (outcome.reply) {
        event += " " + std::string(measurementName(outcome.reply->measurement)) + ", reply " +
                 std::to_string(outcome.reply->number) + " in " + std::to_string(outcome.reply->delay.count()) + " ms";
    } else {
        event += " refused with " + errorName(outcome.status);
    }
    note(event);

    // The acknowledgement goes out before the reply is queued, so even a delay of 0 keeps that
    // order. If it cannot be delivered, no reply follows, though the sensor has already counted
    // it.
    if (!sendTo(id, message(ZOLM_EMULATOR_ACK, outcome.status)) || !outcome.reply) {
        return;
    }
    pending_.emplace(Clock::now() + outcome.reply->delay, PendingReply{id, *outcome.reply});
}

void Server::sendDueReplies() {
    // Read once for the whole pass: extra reports scheduled below lie 10 ms or more after this and
    // wait for a later turn.
    Clock::time_point now = Clock::now();
    while (!unplugged_ && !pending_.empty() && pending_.begin()->first <= now) {
        // Copied and erased before sending, because a failed send closes the connection and erases
        // its entries from pending_; a reference into the map could dangle.
        PendingReply due = pending_.begin()->second;
        pending_.erase(pending_.begin());
        std::string event = "connection " + std::to_string(due.connection) +
                            (due.extra ? ": extra report after " : ": ") + "reply " + std::to_string(due.reply.number) +
                            ", " + describe(due.reply);
        if (!due.reply.sent) {
            note(event + ", dropped");
        } else if (sendTo(due.connection, inputReport(due.reply.word))) {
            note(event + ", sent");
            if (!due.extra) {
                scheduleExtraReports(due, now);
            }
        }
        // Applies to a dropped reply or a failed send as well. Unplugging clears pending_, so
        // extra reports just scheduled for this reply are not sent.
        if (due.reply.unplugs_after) {
            unplug("after reply " + std::to_string(due.reply.number));
        }
    }
}

void Server::scheduleExtraReports(const PendingReply &sent, Clock::time_point sent_at) {
    constexpr auto kGap = std::chrono::milliseconds(10);
    // Two extra words after a reply sent at t fall due at t + 10 ms and t + 20 ms.
    Clock::time_point due = sent_at;
    for (uint16_t word : options_.extra_words) {
        due += kGap;
        Reply extra = sent.reply;
        extra.word = word;
        extra.unplugs_after = false;
        // The extra mark keeps these reports from scheduling further ones when they are sent.
        pending_.emplace(due, PendingReply{sent.connection, extra, true});
    }
}

bool Server::sendTo(ConnectionId id, const ZOLMEmulatorMessage &packet) {
    // at() throws for an unknown id, so callers must pass a connection that is still open.
    int error = transmit(connections_.at(id).get(), packet);
    if (error == EAGAIN || error == EWOULDBLOCK) {
        // The connection stays open, but the caller gets false as for any other failure.
        note("connection " + std::to_string(id) + ": the client reads nothing; a packet is lost");
    } else if (error != 0) {
        closeConnection(id, errorName(error));
    }
    return error == 0;
}

void Server::closeConnection(ConnectionId id, std::string_view why) {
    connections_.erase(id);
    // Without this a later send would look up an id that is gone. An unplug tied to one of these
    // replies goes with them.
    std::erase_if(pending_, [id](const auto &entry) { return entry.second.connection == id; });
    note("connection " + std::to_string(id) + " closed: " + std::string(why));
}

void Server::unplug(const std::string &why) {
    // The file goes first, so that nobody finds a sensor that is leaving.
    listener_.remove();
    // Destroying each UniqueFd closes its descriptor, which the clients see as a hang-up.
    connections_.clear();
    pending_.clear();
    unplugged_ = true;
    note("unplugged " + why);
}

void Server::note(const std::string &event) const {
    if (options_.verbose) {
        std::cerr << "zolm-emulator: " << event << std::endl;
    }
}

} // namespace emulator
