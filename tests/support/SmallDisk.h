#pragma once

#include <string>

// A tmpfs of a few pages mounted over a folder for as long as it lives: a
// real disk that fills up. Mounting needs what a SystemLogCapture needs,
// root in a mount namespace of the test's own (add_system_log_tests), so
// the host's mounts are never touched.
class SmallDisk {
  public:
    SmallDisk(const std::string &folder, long pages);
    ~SmallDisk();
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    // Empty when the disk is mounted; else why not, for a test to skip with.
    const std::string &unavailableReason() const { return unavailableReason_; }

    // Fills the disk with the file at path, all but room bytes rounded up
    // to whole pages; false when that could not be done.
    bool fillAllBut(const std::string &path, long long room) const;

    static long pageSize();

  private:
    std::string folder_;
    std::string unavailableReason_;
};
