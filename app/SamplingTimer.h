#pragma once

#include <QPointer>
#include <QTimer>

class QWidget;

// The main window's sampling timer. Mode 0 is off, mode 2 repeats every
// Period milliseconds; it is precise, so a 12-hour period does not drift.
class SamplingTimer : public QTimer {
    Q_OBJECT

  public:
    enum : int { kModeOff = 0, kModeMultiple = 2 };

    explicit SamplingTimer(QWidget *owner);

    int Period() const { return period_; }
    void SetPeriod(int milliseconds);
    int Mode() const { return isActive() ? kModeMultiple : kModeOff; }
    void SetMode(int mode);

    QWidget *Window() const { return ownerWindow; }
    int Index = -1;

    // A test seam for the clock: from now on this timer fires factor times
    // as often as its period says, so that a test sees the chosen period at
    // work without waiting it out. Period still gives the chosen one.
    void RunFaster(int factor);

  private:
    QPointer<QWidget> ownerWindow;
    int period_ = 0;
    int speedUp_ = 1;
};
