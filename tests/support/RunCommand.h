#pragma once

#include <string>
#include <vector>

struct CommandResult {
    // The exit status, or -1 when the program did not exit by itself.
    int exitCode = -1;
    // Its standard output and standard error, interleaved as written.
    std::string output;
};

// Runs a program (argv[0] a path, not looked up) to its end, with nothing on
// its standard input: the suite runs without a terminal.
CommandResult runCommand(const std::vector<std::string> &argv);
