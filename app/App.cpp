#include "App.h"

#include "EventDispatcherCheck.h"
#include "MenuBar1.h"
#include "Pictures.h"
#include "QuitSignals.h"
#include "SensorExchange.h"
#include "SingleInstance.h"
#include "Vapomon.h"
#include "VapomonVersion.h"
#include "globals.h"

#include <QAction>
#include <cstdio>

namespace {

constexpr char kAlreadyRunning[] = "Vapomon is already running";

} // namespace

App::App(int &argc, char **argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Vapomon"));
    setApplicationVersion(QString::fromLatin1(kVapomonVersion));
    setWindowIcon(QIcon(vapomonIcon()));
    // Wayland desktops match the window to the installed menu entry by it.
    setDesktopFileName(QStringLiteral("org.vapomon.Vapomon"));
}

App::~App() = default;

int App::Run() {
    // Before anything touches the sensor, the preferences or a window.
    singleInstance_ = std::make_unique<SingleInstance>();
    switch (singleInstance_->TryTake()) {
    case SingleInstance::Outcome::Taken:
        break;
    case SingleInstance::Outcome::HeldByAnother:
        std::fprintf(stderr, "%s\n", kAlreadyRunning);
        return 1;
    case SingleInstance::Outcome::Failed:
        // Unguarded, a second Vapomon could run beside this one.
        std::fprintf(stderr, "Vapomon: cannot take the lock that keeps out a second Vapomon (%s); does not start.\n",
                     qPrintable(singleInstance_->FailureReason()));
        return 1;
    }
    if (!UsesGLibEventDispatcher()) {
        std::fprintf(stderr, "Vapomon: Qt does not run on the GLib event loop here (is QT_NO_GLIB set?); "
                             "the sensor cannot be read without it.\n");
        return 1;
    }
    QuitOnSignals();
    connect(MenuBar1::Shared()->FileQuit, &QAction::triggered, this, &App::RequestQuit);
    if (!ClaimScriptingName()) {
        std::fprintf(stderr, "%s\n", kAlreadyRunning);
        return 1;
    }

    Event_Open();
    return RunMainWindow();
}

int App::RunMainWindow() {
    // Scripting answers from the moment the window exists, also during the
    // alerts and the first exchange of its open step.
    Vapomon::Shared([this] { ExportScripting(); });
    NoteSystemLogSwitch();
    // Closed before the loop runs (a quit, or a close during the automatic
    // start's first exchange or its alert): Qt drops a quit made outside its
    // loop, so the loop starts with it.
    if (MainWindowClosed()) {
        QMetaObject::invokeMethod(this, &QCoreApplication::quit, Qt::QueuedConnection);
    }
    int status = exec();
    ReleaseAll();
    return status;
}

bool App::MainWindowClosed() {
    Vapomon *window = Vapomon::Existing();
    return window == nullptr || !window->isVisible();
}

void App::ReleaseAll() {
    delete Vapomon::Existing();
    NoteSystemLogSwitch();
    globals::gReleaseOwnedObjects();
}

void App::Event_Open() {
    setQuitOnLastWindowClosed(true);
    globals::ResetSettings();
    for (const char *name : {"FileNew", "FileOpen"}) {
        MenuBar1::Shared()->Item(QString::fromLatin1(name))->setEnabled(false);
    }
    ApplicationAddMenuHandlers();
    globals::gCreateOwnedObjects();
}

bool App::AppleAbout_Action() {
    globals::gAboutVapomon();
    return false;
}

void App::ApplicationAddMenuHandlers() {
    // The open step runs again in tests: one binding stays one.
    connect(MenuBar1::Shared()->AppleAbout, &QAction::triggered, this, &App::AppleAbout_Action, Qt::UniqueConnection);
    connect(MenuBar1::Shared()->Item(QStringLiteral("FilePreferences")), &QAction::triggered, this,
            &App::FilePreferences_Action, Qt::UniqueConnection);
}

bool App::FilePreferences_Action() {
    globals::gVapomonPreferences();
    return false;
}

void App::QuitOnSignals() {
    if (quitSignals_ == nullptr) {
        quitSignals_ = new QuitSignals([this] { RequestQuit(); }, this);
    }
}

void App::RequestQuit() {
    closeAllWindows();
    // The main window's close waits for the exchange under way: so does the quit.
    SensorExchange::AfterExchange([this] {
        if (MainWindowClosed()) {
            quit();
        }
    });
}
