// The window icon under a real X server: private dirty memory before and
// after 1000 alarm evaluations, once without alarms and once with steady
// alarms that mark the icon, each in a process of its own so that neither
// finds the caches the other filled. Fails when either grows by more than 1 MB.
// Usage: xvfb-run -a icon-memory-bench
#include "App.h"
#include "TemporaryHome.h"
#include "Vapomon.h"

#include <QFile>
#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kEvaluations = 1000;
constexpr long kLimitKb = 1024;

// The sum of Private_Dirty over the whole address space, in kB.
long PrivateDirtyKb() {
    QFile rollup(QStringLiteral("/proc/self/smaps_rollup"));
    if (!rollup.open(QIODevice::ReadOnly)) {
        return -1;
    }
    long total = 0;
    for (const QByteArray &line : rollup.readAll().split('\n')) {
        if (line.startsWith("Private_Dirty:")) {
            total += line.mid(14).trimmed().split(' ').value(0).toLong();
        }
    }
    return total;
}

// Evaluates the alarms kEvaluations times, with the window system's work
// done after each as after a sample, and says how much memory that kept.
long GrowthKb(Vapomon *window) {
    // A first round, so that what is made once (the first icon) is not counted.
    for (int i = 0; i < 10; i++) {
        window->HandleAlarms();
        QCoreApplication::processEvents();
    }
    const long before = PrivateDirtyKb();
    for (int i = 0; i < kEvaluations; i++) {
        window->HandleAlarms();
        QCoreApplication::processEvents();
    }
    return PrivateDirtyKb() - before;
}

// One run in this process; its exit status says whether it stayed in bounds.
int Run(int argc, char **argv, bool withAlarms) {
    qputenv("QT_QPA_PLATFORM", "xcb");
    // No stored preferences of the user's change the run.
    TemporaryHome home;
    App app(argc, argv);
    app.Event_Open();
    Vapomon *window = Vapomon::Shared();
    window->AlarmChangeIconEnabled = true;
    window->AlarmTempEnabled = window->AlarmRHEnabled = true;
    window->TempC = window->LastTempC = 20.0;
    window->RH = 50.0;
    window->LastRH = withAlarms ? 10.0 : 50.0;
    if (withAlarms) {
        // A low temperature and a humidity deviation: two marks every time.
        window->TempAlarmLowLimit = 25.0;
        window->RHAlarmDevLimit = 5.0;
    }
    const long growth = GrowthKb(window);
    const bool fired = window->AlarmActive;
    app.ReleaseAll();

    std::printf("  %s %ld kB\n", withAlarms ? "with alarms:   " : "without alarms:", growth);
    std::fflush(stdout);
    if (fired != withAlarms) {
        std::fprintf(stderr, "icon-memory-bench: the alarms did %sfire\n", withAlarms ? "not " : "");
        return 1;
    }
    return growth > kLimitKb ? 1 : 0;
}

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr, "icon-memory-bench: needs an X server; run it under xvfb-run -a\n");
        return 2;
    }
    std::printf("icon memory: private dirty growth over %d evaluations under X11\n", kEvaluations);
    std::fflush(stdout);
    int status = 0;
    for (const bool withAlarms : {false, true}) {
        const pid_t child = fork();
        if (child == 0) {
            _exit(Run(argc, argv, withAlarms));
        }
        int childStatus = 0;
        if (child < 0 || waitpid(child, &childStatus, 0) != child || !WIFEXITED(childStatus) ||
            WEXITSTATUS(childStatus) != 0) {
            status = 1;
        }
    }
    if (status != 0) {
        std::fprintf(stderr, "icon-memory-bench: more than %ld kB kept, or a run failed\n", kLimitKb);
    }
    return status;
}
