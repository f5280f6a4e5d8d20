#include "EmulatorProcess.h"

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

constexpr int kReadyTimeoutMs = 10000;

// Reads the emulator's output until it says "ready".
bool awaitReady(int output) {
    std::string seen;
    char chunk[64];
    while (seen.find("ready\n") == std::string::npos) {
        pollfd pending{output, POLLIN, 0};
        if (poll(&pending, 1, kReadyTimeoutMs) <= 0) {
            return false;
        }
        ssize_t length = read(output, chunk, sizeof chunk);
        if (length <= 0) {
            return false;
        }
        seen.append(chunk, static_cast<size_t>(length));
    }
    return true;
}

} // namespace

EmulatorProcess::EmulatorProcess(const std::filesystem::path &socket, const std::vector<std::string> &options) {
    std::vector<std::string> words{ZOLM_EMULATOR_PATH, "--socket", socket.string()};
    words.insert(words.end(), options.begin(), options.end());
    std::vector<char *> argv;
    for (auto &word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);

    int pipe_ends[2];
    if (pipe2(pipe_ends, O_CLOEXEC) != 0) {
        throw std::runtime_error("cannot make a pipe for the emulator");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
    int spawned = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipe_ends[1]);
    output_ = pipe_ends[0];
    if (spawned != 0) {
        close(output_);
        throw std::runtime_error("cannot start " + words[0]);
    }
    if (!awaitReady(output_)) {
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

void EmulatorProcess::unplug() { kill(pid_, SIGUSR1); }

bool EmulatorProcess::waitForExit() {
    int status = 0;
    pid_t ended = waitpid(pid_, &status, 0);
    pid_ = -1;
    return ended > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
