#include "QuitSignals.h"

#include <QSocketNotifier>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The handler may only do async-signal-safe things: it writes one byte
// into a pipe that the event loop watches.
int signalPipe[2] = {-1, -1};

extern "C" void NoteQuitSignal(int) {
    int saved = errno;
    char byte = 1;
    [[maybe_unused]] ssize_t written = write(signalPipe[1], &byte, 1);
    errno = saved;
}

void Handle(int signal, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, nullptr);
}

void (*CurrentHandler(int signal))(int) {
    struct sigaction action {};
    sigaction(signal, nullptr, &action);
    return action.sa_handler;
}

constexpr int kQuitSignals[] = {SIGTERM, SIGINT, SIGHUP};

} // namespace

QuitSignals::QuitSignals(std::function<void()> onQuit, QObject *parent) : QObject(parent), onQuit_(std::move(onQuit)) {
    if (pipe2(signalPipe, O_NONBLOCK | O_CLOEXEC) != 0) {
        return;
    }
    notifier_ = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
        char bytes[16];
        while (read(signalPipe[0], bytes, sizeof bytes) > 0) {
        }
        onQuit_();
    });
    for (int signal : kQuitSignals) {
        // Ignored by whoever started the program (nohup, a background job
        // of a script): it stays ignored, as that starter meant.
        if (CurrentHandler(signal) != SIG_IGN) {
            Handle(signal, NoteQuitSignal);
        }
    }
}

QuitSignals::~QuitSignals() {
    for (int signal : kQuitSignals) {
        if (CurrentHandler(signal) == NoteQuitSignal) {
            Handle(signal, SIG_DFL);
        }
    }
    delete notifier_;
    close(signalPipe[0]);
    close(signalPipe[1]);
    signalPipe[0] = signalPipe[1] = -1;
}
