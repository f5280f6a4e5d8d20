#pragma once

#include <filesystem>

// A fresh HOME, with XDG_CONFIG_HOME inside it, for as long as it lives: a
// program started under it reads and writes no preferences of the user's,
// and none left by another run.
class TemporaryHome {
  public:
    TemporaryHome();
    ~TemporaryHome();
    TemporaryHome(const TemporaryHome &) = delete;
    TemporaryHome &operator=(const TemporaryHome &) = delete;

    const std::filesystem::path &path() const { return path_; }

  private:
    std::filesystem::path path_;
};
