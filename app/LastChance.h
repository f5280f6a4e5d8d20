#pragma once

#include <exception>
#include <functional>

// The end of the program for an exception that nothing caught: it is
// reported once (App::Event_UnhandledException on the main thread; elsewhere
// only the system-log line, when its switch is on), one line goes to stderr,
// and the program ends at once with kExitStatus: no dialog, no further tick,
// mail or launch.
class LastChance {
  public:
    // EX_SOFTWARE: an internal failure, told apart from a refused start (1).
    static constexpr int kExitStatus = 70;

    [[noreturn]] static void End(std::exception_ptr exception) noexcept;

    // Runs step, ending the program as above if an exception escapes it.
    static int Guard(const std::function<int()> &step) noexcept;

    // From now on std::terminate ends the program as above.
    static void InstallTerminateHandler();

    // The main window's LogErrorsToSyslog as the main thread last saw it,
    // false without a window: the window itself is the main thread's alone.
    static void NoteSystemLogSwitch(bool on);
};
