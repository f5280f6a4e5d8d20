#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

// A program the tests start: its standard input is /dev/null, its output
// (and, if asked, its errors) comes through a pipe the caller reads.
struct ChildProcess {
    pid_t pid = -1;
    int output = -1; // the pipe's reading end; the caller closes it
};

// Starts argv[0] (a path) with argv; throws std::runtime_error if it cannot.
ChildProcess SpawnWithOutput(const std::vector<std::string> &argv, bool errorsToo = false);
