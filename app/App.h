#pragma once

#include "ScriptingReply.h"

#include <QApplication>
#include <memory>

class QuitSignals;
class SingleInstance;
struct UnhandledException;

// The application object: starts the program in its fixed order and quits
// it in order.
class App : public QApplication {
    Q_OBJECT

  public:
    App(int &argc, char **argv);
    ~App() override;

    // The whole run: the open step, the main window, the event loop.
    // Returns the exit status; 1 at once when another Vapomon of this user
    // runs or the lock that keeps it out cannot be taken.
    int Run();

    // The run after the open step: the main window is made and opened, the
    // event loop runs until the program quits, then all is released.
    int RunMainWindow();

    // The open step, before the main window opens: the settings' start
    // values, the menus, the sensor record and the driver's version.
    void Event_Open();

    // The end of a run, in order: the main window goes, then what the
    // module owns. Run ends with it; tests and benchmarks call it after
    // each use of the window.
    void ReleaseAll();

    // Quit as the user would: the main window closes (and so saves and
    // closes the data log), then the program ends. An exchange with the
    // sensor under way ends first.
    void RequestQuit();

    // From now on SIGTERM, SIGINT and SIGHUP quit as RequestQuit does.
    void QuitOnSignals();

    // A scripting request: sets reply from the main window's values and
    // returns true, or false for a request it does not know or without a
    // main window. It only reads.
    bool Event_HandleAppleEvent(ScriptingReply &reply, const QString &eventClass, const QString &eventID) const;

    // Reports an exception that nothing caught, as far as the main window's
    // switches say, into its data log and the system log; nothing without a
    // main window. Always false: the program then ends.
    bool Event_UnhandledException(const UnhandledException &exception);

    // Help > About: a new About window. Always false.
    bool AppleAbout_Action();

    // What escapes an event handler ends the program here.
    bool notify(QObject *receiver, QEvent *event) override;

    // Run's scripting steps, also for tests: the bus name, then the object
    // on the main window. False when another program owns the name, that
    // is, another Vapomon runs; without a bus (said once on stderr) the
    // program runs without scripting.
    [[nodiscard]] bool ClaimScriptingName();
    void ExportScripting();

    // The Preferences menu item's handler; false: the item's event goes on.
    bool FilePreferences_Action();

  private:
    static bool MainWindowClosed();
    // Hands the main window's LogErrorsToSyslog to the last-chance path of
    // the other threads.
    static void NoteSystemLogSwitch();
    // Binds the handlers of the About and Preferences items by name.
    void ApplicationAddMenuHandlers();

    std::unique_ptr<SingleInstance> singleInstance_;
    bool scriptingNameOwned_ = false;

    QuitSignals *quitSignals_ = nullptr;
};
