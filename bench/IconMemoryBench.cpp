// The window icon under a real X server: private dirty memory before and
// after 1000 alarm evaluations without alarms and 1000 with steady alarms
// that mark the icon. Fails when either run grows by more than 1 MB.
// Usage: xvfb-run -a icon-memory-bench
#include "App.h"
#include "TemporaryHome.h"
#include "Vapomon.h"

#include <QFile>
#include <cstdio>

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
    // A first round, so what is made once (caches, the first icon) is not counted.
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

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr, "icon-memory-bench: needs an X server; run it under xvfb-run -a\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    // No stored preferences of the user's change the run.
    TemporaryHome home;
    App app(argc, argv);
    app.Event_Open();
    Vapomon *window = Vapomon::Shared();
    window->AlarmChangeIconEnabled = true;
    window->AlarmTempEnabled = window->AlarmRHEnabled = true;
    window->TempC = 20.0;
    window->RH = 50.0;
    window->LastTempC = 20.0;
    window->LastRH = 50.0;

    const long quiet = GrowthKb(window);
    // A low temperature and a humidity deviation: two marks on every evaluation.
    window->TempAlarmLowLimit = 25.0;
    window->LastRH = 10.0;
    window->RHAlarmDevLimit = 5.0;
    const long alarmed = GrowthKb(window);
    const bool alarmsFired = window->AlarmActive;
    app.ReleaseAll();

    std::printf("icon memory: private dirty growth over %d evaluations under X11\n", kEvaluations);
    std::printf("  without alarms: %ld kB\n", quiet);
    std::printf("  with alarms:    %ld kB\n", alarmed);
    if (!alarmsFired) {
        std::fprintf(stderr, "icon-memory-bench: the alarms did not fire\n");
        return 1;
    }
    if (quiet > kLimitKb || alarmed > kLimitKb) {
        std::fprintf(stderr, "icon-memory-bench: more than %ld kB kept\n", kLimitKb);
        return 1;
    }
    return 0;
}
