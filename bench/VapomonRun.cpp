// Vapomon as it runs for a user: offscreen, sampling an emulated sensor
// every 5 seconds. Prints its peak resident memory, the CPU time of one
// tick and the CPU used while it idles between ticks.
// Usage: vapomon-run-bench [SECONDS]   (default 60)
#include "ProcessCpu.h"
#include "App.h"
#include "EmulatorProcess.h"
#include "SamplingTimer.h"
#include "SensorDirectory.h"
#include "TemporaryHome.h"
#include "Vapomon.h"
#include "globals.h"

#include <QComboBox>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>

namespace {

constexpr int kFiveSecondsRow = 0;

// Adds up the CPU time spent inside the sampling timer's ticks: the timer
// event starts a tick, the end of its timeout handlers ends it.
class TickMeter : public QObject {
  public:
    explicit TickMeter(SamplingTimer *timer) {
        timer->installEventFilter(this);
        // Connected after the window's own handler, so it runs when the tick is over.
        connect(timer, &QTimer::timeout, this, [this] {
            cpuInTicks += ProcessCpuSeconds() - tickStart;
            ticks++;
        });
    }

    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::Timer) {
            tickStart = ProcessCpuSeconds();
        }
        return false;
    }

    int ticks = 0;
    double cpuInTicks = 0;

  private:
    double tickStart = 0;
};

} // namespace

int main(int argc, char **argv) {
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 60;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // No stored preferences of the user's change the run.
    TemporaryHome home;
    App app(argc, argv);
    SensorDirectory sensors;
    EmulatorProcess sensor(sensors.socket("sensor0"), {"--delay", "20,150"});

    app.Event_Open();
    Vapomon *window = Vapomon::Shared();
    window->SamplingIntervalSelector->setCurrentIndex(kFiveSecondsRow);
    window->StartStop->click();
    if (window->StartStop->text() != QStringLiteral("Stop")) {
        std::fprintf(stderr, "vapomon-run-bench: sampling did not start\n");
        return 1;
    }

    TickMeter meter(window->samplingTimer);
    const double cpuStart = ProcessCpuSeconds();
    QTimer::singleShot(seconds * 1000, &app, &QCoreApplication::quit);
    app.exec();
    const double cpuTotal = ProcessCpuSeconds() - cpuStart;

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double idleSeconds = seconds - meter.ticks * 0.2; // an exchange waits two 0.1 s slices at least
    std::printf("run: %d s at a 5 s interval, %d ticks\n", seconds, meter.ticks);
    std::printf("peak resident memory: %.1f MiB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
    std::printf("CPU per tick: %.2f ms\n", meter.ticks > 0 ? meter.cpuInTicks / meter.ticks * 1e3 : 0.0);
    std::printf("CPU while idle between ticks: %.3f ms per second (%.4f %% of one core)\n",
                (cpuTotal - meter.cpuInTicks) / idleSeconds * 1e3, (cpuTotal - meter.cpuInTicks) / idleSeconds * 100);
    app.ReleaseAll();
    return 0;
}
