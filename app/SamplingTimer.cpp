#include "SamplingTimer.h"

#include <QWidget>

SamplingTimer::SamplingTimer(QWidget *owner) : QTimer(owner), ownerWindow(owner) {
    setTimerType(Qt::PreciseTimer);
    setSingleShot(false);
}

void SamplingTimer::SetMode(int mode) {
    if (mode == kModeMultiple) {
        start();
    } else {
        stop();
    }
}
