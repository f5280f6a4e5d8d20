/*
 * Starts a program with posix_spawn and hands its process id and the reading end of its output
 * pipe to the caller, who must close the one and wait for the other.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <stdexcept>
#include <unistd.h>

extern char **environ;

ChildProcess SpawnWithOutput(const std::vector<std::string> &argv, bool errorsToo) {
    // posix_spawn wants writable, null-terminated strings, so the pointers go into this copy,
    // which must not change until the spawn is done.
    std::vector<std::string> words = argv;
    std::vector<char *> pointers;
    for (auto &word : words) {
        pointers.push_back(word.data());
    }
    pointers.push_back(nullptr);

    int pipe_ends[2];
    // Close-on-exec keeps both pipe ends out of the new program; the copies dup2 makes on its
    // standard streams stay open.
    if (pipe2(pipe_ends, O_CLOEXEC) != 0) {
        throw std::runtime_error("cannot make a pipe for " + argv.at(0));
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
    if (errorsToo) {
        posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDERR_FILENO);
    }
    ChildProcess child;
    int spawned = posix_spawn(&child.pid, pointers[0], &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While the parent held this end open, a reader would never see the end of the output.
    close(pipe_ends[1]);
    if (spawned != 0) {
        close(pipe_ends[0]);
        throw std::runtime_error("cannot start " + argv.at(0));
    }
    child.output = pipe_ends[0];
    return child;
}
