#pragma once

#include "Vapomon.h"

#include <csignal>

// The ways a user ends the program: a kill or a log-out, and the window's close.
struct QuitWay {
    const char *name;
    void (*quit)();
};

inline constexpr QuitWay kQuitWays[] = {
    {"SIGTERM", [] { raise(SIGTERM); }},
    {"the window's close", [] { Vapomon::Existing()->close(); }},
};
