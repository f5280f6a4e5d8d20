#pragma once

#include "unique_fd.h"

namespace emulator {

// SIGUSR1, SIGTERM and SIGINT as readable events for the poll loop, so that
// they are handled between packets and never inside one.
class SignalEvents {
  public:
    // Throws std::system_error.
    SignalEvents();

    int fd() const { return fd_.get(); }
    // The signal that arrived, or 0 when none is pending.
    int take();

  private:
    UniqueFd fd_;
};

} // namespace emulator
