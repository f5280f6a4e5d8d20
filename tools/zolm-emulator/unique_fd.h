/*
 * Gives a descriptor a single, movable owner, with -1 standing for none.
 */
#pragma once

#include <unistd.h>
#include <utility>

namespace emulator {

// Owns one file descriptor and closes it.
class UniqueFd {
  public:
    explicit UniqueFd(int fd = -1) : fd_(fd) {}
    ~UniqueFd() { reset(); }
    UniqueFd(UniqueFd &&other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    UniqueFd &operator=(UniqueFd &&other) noexcept {
        // Moving onto itself would otherwise close the descriptor it holds.
        if (this != &other) {
            reset();
            fd_ = std::exchange(other.fd_, -1);
        }
        return *this;
    }
    UniqueFd(const UniqueFd &) = delete;
    UniqueFd &operator=(const UniqueFd &) = delete;

    int get() const { return fd_; }
    void reset() {
        // 0 is a valid descriptor. Setting -1 afterwards makes a second reset harmless.
        if (fd_ >= 0) {
            close(fd_);
            fd_ = -1;
        }
    }

  private:
    int fd_;
};

} // namespace emulator
