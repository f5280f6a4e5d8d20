#include "signal_events.h"

#include <cerrno>
#include <csignal>
#include <sys/signalfd.h>
#include <system_error>

namespace emulator {

SignalEvents::SignalEvents() {
    sigset_t handled;
    sigemptyset(&handled);
    for (int number : {SIGUSR1, SIGTERM, SIGINT}) {
        sigaddset(&handled, number);
        // A shell starts background jobs with SIGINT ignored; the caller
        // still means to stop us with it.
        std::signal(number, SIG_DFL);
    }
    // A client that hangs up mid-reply is an error on send, not our end.
    std::signal(SIGPIPE, SIG_IGN);
    if (sigprocmask(SIG_BLOCK, &handled, nullptr) != 0) {
        throw std::system_error(errno, std::generic_category(), "cannot block signals");
    }
    fd_ = UniqueFd(signalfd(-1, &handled, SFD_NONBLOCK | SFD_CLOEXEC));
    if (fd_.get() < 0) {
        throw std::system_error(errno, std::generic_category(), "cannot open a signalfd");
    }
}

int SignalEvents::take() {
    signalfd_siginfo info;
    if (read(fd_.get(), &info, sizeof info) != static_cast<ssize_t>(sizeof info)) {
        return 0;
    }
    return static_cast<int>(info.ssi_signo);
}

} // namespace emulator
