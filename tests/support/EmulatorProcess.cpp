/*
 * Runs the emulator as a child process and follows it through its output pipe. The constructor
 * returns only after "ready" has been read; later waits search the same buffer, seen_, which keeps
 * what was read but not yet matched. The destructor ends and reaps a child that waitForExit has
 * not already taken.
 */
#include "EmulatorProcess.h"

#include "ChildProcess.h"

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kOutputTimeoutMs = 10000;

} // namespace

EmulatorProcess::EmulatorProcess(const std::filesystem::path &socket, const std::vector<std::string> &options) {
    std::vector<std::string> words{ZOLM_EMULATOR_PATH, "--socket", socket.string()};
    words.insert(words.end(), options.begin(), options.end());
    ChildProcess child = SpawnWithOutput(words, true);
    pid_ = child.pid;
    output_ = child.output;
    if (!waitForOutput("ready\n")) {
        // The destructor does not run when a constructor throws, so the child and the pipe are
        // released here.
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        close(output_);
        throw std::runtime_error("the emulator did not become ready");
    }
}

EmulatorProcess::~EmulatorProcess() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    close(output_);
}

void EmulatorProcess::unplug() {
    kill(pid_, SIGUSR1);
}

bool EmulatorProcess::waitForExit() {
    int status = 0;
    pid_t ended = waitpid(pid_, &status, 0);
    // The process is reaped and its id may be reused, so the destructor must not signal it.
    pid_ = -1;
    return ended > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool EmulatorProcess::waitForOutput(const std::string &text) {
    char chunk[256];
    size_t found = seen_.find(text);
    while (found == std::string::npos) {
        pollfd pending{output_, POLLIN, 0};
        if (poll(&pending, 1, kOutputTimeoutMs) <= 0) {
            return false;
        }
        ssize_t length = read(output_, chunk, sizeof chunk);
        if (length <= 0) {
            return false;
        }
        seen_.append(chunk, static_cast<size_t>(length));
        found = seen_.find(text);
    }
    // Drops everything up to the match and keeps the rest: after waiting for "ready\n", a buffer
    // of "ready\nopen\n" still holds "open\n" for the next call.
    seen_.erase(0, found + text.size());
    return true;
}
