#include "App.h"

#include "EventDispatcherCheck.h"
#include "MenuBar1.h"
#include "Pictures.h"
#include "QuitSignals.h"
#include "Vapomon.h"
#include "globals.h"

#include <QAction>
#include <cstdio>

namespace {

constexpr size_t kVersionBufferSize = 64;

} // namespace

App::App(int &argc, char **argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Vapomon"));
    setWindowIcon(QIcon(vapomonIcon()));
}

App::~App() = default;

int App::Run() {
    if (!UsesGLibEventDispatcher()) {
        std::fprintf(stderr, "Vapomon: Qt does not run on the GLib event loop here (is QT_NO_GLIB set?); "
                             "the sensor cannot be read without it.\n");
        return 1;
    }
    QuitOnSignals();
    connect(MenuBar1::Shared()->FileQuit, &QAction::triggered, this, &App::RequestQuit);

    Event_Open();
    Vapomon::Shared();
    int status = exec();

    delete Vapomon::Existing();
    globals::gReleaseMailObjects();
    if (globals::gZOLMHandle != nullptr) {
        ReleaseZOLMHandle(globals::gZOLMHandle.get());
        globals::gZOLMHandle.reset();
    }
    return status;
}

void App::Event_Open() {
    setQuitOnLastWindowClosed(true);
    globals::ResetSettings();
    for (const char *name : {"FileNew", "FileOpen"}) {
        MenuBar1::Shared()->Item(QString::fromLatin1(name))->setEnabled(false);
    }
    globals::gZOLMHandle = std::make_unique<ZOLMHandle>();
    ReleaseZOLMHandle(globals::gZOLMHandle.get()); // a closed record: no descriptor, no source
    globals::gInitializeMailObjects();

    char version[kVersionBufferSize] = {};
    GetDylibVersion(version);
    version[kVersionBufferSize - 1] = '\0';
    globals::gDylibVersionString = QString::fromLatin1(version);
    globals::gMacBuildType = QStringLiteral("Universal Binary");
}

void App::QuitOnSignals() {
    if (quitSignals_ == nullptr) {
        quitSignals_ = new QuitSignals([this] { RequestQuit(); }, this);
    }
}

void App::RequestQuit() {
    closeAllWindows();
    // A close put off until the sensor's exchange ends quits from there.
    Vapomon *window = Vapomon::Existing();
    if (window == nullptr || !window->isVisible()) {
        quit();
    }
}
