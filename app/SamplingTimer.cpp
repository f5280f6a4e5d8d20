/*
 * Keeps the chosen period apart from the interval that really runs.
 */
#include "SamplingTimer.h"

#include <QWidget>

SamplingTimer::SamplingTimer(QWidget *owner) : QTimer(owner), ownerWindow(owner) {
    setTimerType(Qt::PreciseTimer);
    setSingleShot(false);
}

void SamplingTimer::SetPeriod(int milliseconds) {
    period_ = milliseconds;
    // Whole-number division: a period of 60000 with a factor of 100 fires every 600 ms.
    setInterval(period_ / speedUp_);
}

void SamplingTimer::RunFaster(int factor) {
    speedUp_ = factor;
    SetPeriod(period_);
}

void SamplingTimer::SetMode(int mode) {
    if (mode == kModeMultiple) {
        start();
    } else {
        stop();
    }
}
