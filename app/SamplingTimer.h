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

    int Period() const { return interval(); }
    void SetPeriod(int milliseconds) { setInterval(milliseconds); }
    int Mode() const { return isActive() ? kModeMultiple : kModeOff; }
    void SetMode(int mode);

    QWidget *Window() const { return ownerWindow; }
    int Index = -1;

  private:
    QPointer<QWidget> ownerWindow;
};
