#pragma once

#include <QCoreApplication>
#include <QObject>
#include <QTimer>

// Ends the event loops that a lost quit would leave running (the main one or
// an alert's), and says so: an exit from inside a nested loop can still end
// the outer one with status 0, so a test asks fired as well.
class Watchdog {
  public:
    static constexpr int kLostQuit = 99;

    Watchdog() {
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            fired = true;
            QCoreApplication::exit(kLostQuit);
        });
        timer.start(15000);
    }

    bool fired = false;

  private:
    QTimer timer;
};
