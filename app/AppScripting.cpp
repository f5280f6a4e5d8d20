// The application object's side of scripting over the session bus.
#include "App.h"

#include "ScriptingAdaptor.h"
#include "Vapomon.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QLabel>
#include <cstdio>

// Run acts on the result: true lets the start go on, with or without scripting, and false ends it
// with status 1.
bool App::ClaimScriptingName() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        std::fprintf(stderr, "Vapomon: no session bus (%s); runs without scripting.\n",
                     qPrintable(bus.lastError().message()));
        // scriptingNameOwned_ stays false here, so ExportScripting later exports nothing.
        return true;
    }
    const QString name = QString::fromLatin1(ScriptingAdaptor::kServiceName);
    if (bus.registerService(name)) {
        scriptingNameOwned_ = true;
        return true;
    }
    // The name is the program's own: its owner is another Vapomon on this
    // session, one whose lock sits beside other preferences.
    if (bus.interface()->isServiceRegistered(name)) {
        return false;
    }
    // Nobody owns the name, so the refusal says nothing about a second Vapomon and is no reason to
    // stop the start.
    std::fprintf(stderr, "Vapomon: cannot own %s on the session bus (%s); runs without scripting.\n",
                 ScriptingAdaptor::kServiceName, qPrintable(bus.lastError().message()));
    return true;
}

void App::ExportScripting() {
    Vapomon *window = Vapomon::Existing();
    if (!scriptingNameOwned_ || window == nullptr) {
        return;
    }
    // On the window, the object goes from the bus when the window goes.
    new ScriptingAdaptor(window);
    // ExportAdaptors puts only the adaptor's methods on the bus, not the window's own slots or
    // properties.
    QDBusConnection::sessionBus().registerObject(QString::fromLatin1(ScriptingAdaptor::kObjectPath), window,
                                                 QDBusConnection::ExportAdaptors);
}

bool App::Event_HandleAppleEvent(ScriptingReply &reply, const QString &eventClass, const QString &eventID) const {
    const Vapomon *window = Vapomon::Existing();
    if (window == nullptr) {
        return false;
    }
    // Filled by position: the order must follow the members of ScriptingState, and two neighbours
    // of the same type swapped here would still compile.
    const ScriptingState state{window->TempC,
                               window->TempF,
                               window->DewPtC,
                               window->DewPtF,
                               window->RH,
                               window->SampleErrorCount,
                               window->SampleStatus->text(),
                               window->LastSample,
                               window->AlarmActive,
                               window->SensorName};
    std::optional<ScriptingReply> answer = AnswerScriptingRequest(state, eventClass, eventID, QLocale());
    if (!answer) {
        return false;
    }
    // Written only on success: on false the caller's reply is left as it was.
    reply = std::move(*answer);
    return true;
}
