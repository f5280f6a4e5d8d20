#pragma once

#include <filesystem>

// A fresh directory for emulated sensors, named to the library through
// ZOLM_EMULATOR_DIR for as long as it lives.
class SensorDirectory {
  public:
    SensorDirectory();
    ~SensorDirectory();
    SensorDirectory(const SensorDirectory &) = delete;
    SensorDirectory &operator=(const SensorDirectory &) = delete;

    const std::filesystem::path &path() const { return path_; }
    std::filesystem::path socket(const std::string &name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};
