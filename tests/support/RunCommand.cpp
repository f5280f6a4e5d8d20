/*
 * Runs a program to its end and collects its output and exit status.
 */
#include "RunCommand.h"

#include "ChildProcess.h"

#include <cerrno>
#include <sys/wait.h>
#include <unistd.h>

CommandResult runCommand(const std::vector<std::string> &argv) {
    ChildProcess child = SpawnWithOutput(argv, true);
    const int output = child.output;
    const pid_t pid = child.pid;

    CommandResult result;
    char chunk[4096];
    ssize_t length;
    // Reads to the end before waiting, because a program blocked on a full pipe would never exit.
    // Only an interrupted read is tried again.
    while ((length = read(output, chunk, sizeof chunk)) != 0) {
        if (length > 0) {
            result.output.append(chunk, static_cast<size_t>(length));
        } else if (errno != EINTR) {
            break;
        }
    }
    close(output);
    int status = 0;
    waitpid(pid, &status, 0);
    // A program ended by a signal has no exit status and keeps the -1.
    if (WIFEXITED(status)) {
        result.exitCode = WEXITSTATUS(status);
    }
    return result;
}
