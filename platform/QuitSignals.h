#pragma once

#include <QObject>
#include <functional>

class QSocketNotifier;

// Turns SIGTERM, SIGINT and SIGHUP (a kill, a log-out, Ctrl+C, the terminal
// that started it closing) into a call of onQuit on the event loop, so the
// program quits in order, its settings saved, instead of dying with its data
// log half written. One instance per process.
class QuitSignals : public QObject {
    Q_OBJECT

  public:
    QuitSignals(std::function<void()> onQuit, QObject *parent = nullptr);
    ~QuitSignals() override;

  private:
    std::function<void()> onQuit_;
    QSocketNotifier *notifier_ = nullptr;
};
