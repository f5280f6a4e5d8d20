#pragma once

#include "unique_fd.h"

#include <string>
#include <sys/types.h>

namespace emulator {

// The sensor's socket file. It appears at its path only once it listens,
// so a client that finds it can connect at once.
class ListeningSocket {
  public:
    // Replaces whatever is at path. Throws std::system_error or
    // std::length_error.
    explicit ListeningSocket(std::string path);
    ~ListeningSocket() { remove(); }
    ListeningSocket(const ListeningSocket &) = delete;
    ListeningSocket &operator=(const ListeningSocket &) = delete;

    int fd() const { return fd_.get(); }
    // Stops listening and takes the file away, unless another emulator has
    // since put its own at the path.
    void remove();

  private:
    std::string path_;
    UniqueFd fd_;
    dev_t device_ = 0;
    ino_t inode_ = 0;
};

} // namespace emulator
