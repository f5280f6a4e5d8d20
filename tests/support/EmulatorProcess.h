#pragma once

#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

// One zolm-emulator playing a sensor on a socket, started and ready to take
// connections when the constructor returns, stopped when it is destroyed.
class EmulatorProcess {
  public:
    EmulatorProcess(const std::filesystem::path &socket, const std::vector<std::string> &options = {});
    ~EmulatorProcess();
    EmulatorProcess(const EmulatorProcess &) = delete;
    EmulatorProcess &operator=(const EmulatorProcess &) = delete;

    // Pulls the sensor out now (the emulator's SIGUSR1) and does not wait.
    void unplug();
    // Waits for the emulator to end; true when it exited cleanly.
    bool waitForExit();
    // Waits until the emulator has printed text since the last text waited
    // for (its events, one a line, with --verbose); false when it does not
    // within ten seconds.
    bool waitForOutput(const std::string &text);

  private:
    pid_t pid_ = -1;
    int output_ = -1;
    std::string seen_;
};
