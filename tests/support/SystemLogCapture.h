#pragma once

#include <chrono>
#include <optional>
#include <string>

// Receives what this process sends to the system log: a datagram socket
// bound at /dev/log, where glibc's syslog() always writes.
//
// The first capture in a process lays a private /dev over the host's (the
// few nodes a test and Qt need, but no /dev/log) and keeps it for the rest
// of the process; each capture then binds its own socket there and removes
// it when destroyed. This is only allowed in a mount namespace of the test's
// own (see add_system_log_tests), so the host's /dev is never touched.
//
// glibc connects again by itself: after a failed connect it retries on the
// next line, and after a capture's socket is closed its next send fails and
// it reconnects. The only line a capture cannot see is one written before
// the first capture while the host has a live /dev/log: glibc then stays
// connected to the host's log. Never call closelog() to get around that: it
// also forgets the program's ident.
class SystemLogCapture {
  public:
    SystemLogCapture();
    ~SystemLogCapture();
    SystemLogCapture(const SystemLogCapture &) = delete;
    SystemLogCapture &operator=(const SystemLogCapture &) = delete;

    // The next line received, as sent, e.g. "<11>Mar  7 09:05:01 Vapomon: text";
    // nothing when none arrives in time.
    std::optional<std::string> nextLine(std::chrono::milliseconds timeout);

    // Why a capture cannot be made in this process, for a test to skip with;
    // empty when it can.
    static std::string unavailableReason();

  private:
    int socket_ = -1;
};
