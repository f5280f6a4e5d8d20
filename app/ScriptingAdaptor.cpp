/*
 * Serves the D-Bus methods by passing each one's own name as the event ID to Answer, which asks
 * App for the value. App reads it from the main window, and the reply's type must match the
 * method's.
 */
#include "ScriptingAdaptor.h"

#include "App.h"

#include <QDBusConnection>

ScriptingAdaptor::ScriptingAdaptor(QObject *owner) : QDBusAbstractAdaptor(owner) {}

// An exception here would end the program (it escapes an event handler):
// a request the handler does not answer in the method's type gets an error.
template <typename Value> Value ScriptingAdaptor::Answer(const char *eventID, const QDBusMessage &call) const {
    ScriptingReply reply;
    // The cast is unchecked and relies on the application object being an App.
    const bool answered = static_cast<App *>(QCoreApplication::instance())
                              ->Event_HandleAppleEvent(reply, QStringLiteral("misc"), QString::fromLatin1(eventID));
    // get_if gives null when the reply holds another type, so a mismatch ends in the error below
    // and not in an exception.
    if (const Value *value = std::get_if<Value>(&reply); answered && value != nullptr) {
        return *value;
    }
    // Marks the reply as handled by hand, so that Qt does not also send the returned value; the
    // caller gets only the error.
    call.setDelayedReply(true);
    QDBusConnection::sessionBus().send(call.createErrorReply(
        QDBusError::Failed, QStringLiteral("Vapomon has no answer to %1 now").arg(QLatin1String(eventID))));
    // Needed only to satisfy the return type; it does not reach the caller.
    return Value{};
}

double ScriptingAdaptor::degc(const QDBusMessage &call) const {
    return Answer<double>("degc", call);
}

double ScriptingAdaptor::degf(const QDBusMessage &call) const {
    return Answer<double>("degf", call);
}

double ScriptingAdaptor::dptc(const QDBusMessage &call) const {
    return Answer<double>("dptc", call);
}

double ScriptingAdaptor::dptf(const QDBusMessage &call) const {
    return Answer<double>("dptf", call);
}

double ScriptingAdaptor::rhpc(const QDBusMessage &call) const {
    return Answer<double>("rhpc", call);
}

int ScriptingAdaptor::errc(const QDBusMessage &call) const {
    return Answer<int32_t>("errc", call);
}

QString ScriptingAdaptor::errt(const QDBusMessage &call) const {
    return Answer<QString>("errt", call);
}

QString ScriptingAdaptor::sdat(const QDBusMessage &call) const {
    return Answer<QString>("sdat", call);
}

bool ScriptingAdaptor::astt(const QDBusMessage &call) const {
    return Answer<bool>("astt", call);
}

QString ScriptingAdaptor::snam(const QDBusMessage &call) const {
    return Answer<QString>("snam", call);
}
