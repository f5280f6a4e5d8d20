// The program started as main() starts it, with one exception thrown once
// its main window is open, for the last-chance tests to watch from outside.
// Usage: throwing-vapomon WHERE KIND NUMBER DATA_LOG SWITCHES MESSAGE
//   WHERE     handler (a timer's handler on the main thread), thread (another
//             thread) or start (the start-up chain, before the main window)
//   KIND      own (RuntimeException), system (std::system_error), std
//             (std::runtime_error), other (an int) or unreadable (one whose
//             what() throws in turn, while it is being reported)
//   DATA_LOG  the data log to open for appending, or - for none
//   SWITCHES  "d" errors go to the data log, "s" to the system log, or -
#include "App.h"
#include "LastChance.h"
#include "RuntimeException.h"
#include "TextOutputStream.h"
#include "Vapomon.h"

#include <QTimer>
#include <string>
#include <system_error>
#include <thread>

namespace {

struct Throw {
    std::string where;
    std::string kind;
    int number;
    std::string dataLog;
    std::string switches;
    std::string message;
};

[[noreturn]] void FailToRead() {
    throw std::runtime_error("while reporting");
}

// Its what() escapes its noexcept, so the report itself ends in std::terminate.
struct Unreadable : std::exception {
    const char *what() const noexcept override { FailToRead(); }
};

[[noreturn]] void ThrowNow(const Throw &what) {
    if (what.kind == "own") {
        throw RuntimeException(what.message, what.number);
    }
    if (what.kind == "system") {
        throw std::system_error(what.number, std::generic_category(), what.message);
    }
    if (what.kind == "std") {
        throw std::runtime_error(what.message);
    }
    if (what.kind == "unreadable") {
        throw Unreadable();
    }
    throw what.number;
}

void SetUpWindow(const Throw &what) {
    Vapomon *window = Vapomon::Existing();
    window->LogErrorsToDataFile = what.switches.find('d') != std::string::npos;
    window->LogErrorsToSyslog = what.switches.find('s') != std::string::npos;
    if (what.dataLog != "-") {
        window->LogFileOutputStream =
            std::make_unique<TextOutputStream>(QString::fromStdString(what.dataLog), TextOutputStream::Mode::Append);
    }
}

} // namespace

int main(int argc, char **argv) {
    LastChance::InstallTerminateHandler();
    if (argc != 7) {
        return 2;
    }
    const Throw what{argv[1], argv[2], std::stoi(argv[3]), argv[4], argv[5], argv[6]};
    App app(argc, argv);
    return LastChance::Guard([&app, &what] {
        if (what.where == "start") {
            app.Event_Open();
            ThrowNow(what);
        }
        // Set up in a handler of its own, as the user's settings are, before
        // the one that throws.
        QTimer::singleShot(0, &app, [&what] { SetUpWindow(what); });
        QTimer::singleShot(0, &app, [&what] {
            if (what.where == "thread") {
                std::thread([&what] { ThrowNow(what); }).join();
            }
            ThrowNow(what);
        });
        return app.Run();
    });
}
