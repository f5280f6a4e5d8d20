/*
 * Ends the process for an exception that nothing caught, whether it comes from App::notify, from
 * Guard or from std::terminate. These paths meet in End, where an atomic flag lets one thread
 * report while others are held. The system-log switch is kept as an atomic copy, because the
 * window may be read on the main thread only.
 */
#include "LastChance.h"

#include "App.h"
#include "ExceptionReport.h"
#include "LineBreaks.h"
#include "SystemLog.h"
#include "UnhandledException.h"

#include <QThread>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

std::atomic<bool> ending{false};
std::atomic<std::thread::id> endingThread{};
std::atomic<bool> systemLogSwitch{false};

bool OnMainThread() {
    QCoreApplication *application = QCoreApplication::instance();
    return application != nullptr && QThread::currentThread() == application->thread();
}

} // namespace

void LastChance::End(std::exception_ptr exception) noexcept {
    if (ending.exchange(true)) {
        // The report itself failed: end now. Another thread waits for the
        // first report to end the program.
        if (endingThread.load() == std::this_thread::get_id()) {
            std::_Exit(kExitStatus);
        }
        for (;;) {
            std::this_thread::sleep_for(std::chrono::seconds(1));
        }
    }
    // A second thread that comes before this store reads the default id, which matches no running
    // thread, so it waits as intended.
    endingThread.store(std::this_thread::get_id());

    const UnhandledException described = UnhandledException::Describe(exception);
    auto *app = qobject_cast<App *>(QCoreApplication::instance());
    if (OnMainThread() && app != nullptr) {
        app->Event_UnhandledException(described);
    } else if (systemLogSwitch.load()) {
        // The main window and its data log belong to the main thread.
        WriteSystemLog(kSystemLogError, BuildExceptionLogLine(described.Message, described.ErrorNumber));
    }
    std::fprintf(stderr, "Vapomon: terminated by an unhandled exception: %s (%d)\n",
                 WithLineBreaksBlanked(described.Message).toLocal8Bit().constData(), int(described.ErrorNumber));
    // Unlike exit, this runs no destructors or atexit handlers, which could touch objects that
    // other threads still use.
    std::_Exit(kExitStatus);
}

int LastChance::Guard(const std::function<int()> &step) noexcept {
    try {
        return step();
    } catch (...) {
        End(std::current_exception());
    }
}

void LastChance::InstallTerminateHandler() {
    // With no exception in flight, as when a joinable std::thread is destroyed, current_exception
    // gives null, and End passes that on to Describe.
    std::set_terminate([] { End(std::current_exception()); });
}

void LastChance::NoteSystemLogSwitch(bool on) {
    systemLogSwitch.store(on);
}
