#pragma once

#include <QApplication>

class QuitSignals;

// The application object: starts the program in its fixed order and quits
// it in order.
class App : public QApplication {
    Q_OBJECT

  public:
    App(int &argc, char **argv);
    ~App() override;

    // The whole run: the open step, the main window, the event loop.
    // Returns the exit status.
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

    // From now on SIGTERM and SIGINT quit as RequestQuit does.
    void QuitOnSignals();

    // The Preferences menu item's handler; false: the item's event goes on.
    bool FilePreferences_Action();

  private:
    static bool MainWindowClosed();
    // Binds the handlers of the About and Preferences items by name.
    void ApplicationAddMenuHandlers();

    QuitSignals *quitSignals_ = nullptr;
};
