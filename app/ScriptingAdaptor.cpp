#include "ScriptingAdaptor.h"

#include "App.h"
#include "Vapomon.h"

ScriptingAdaptor::ScriptingAdaptor(Vapomon *window) : QDBusAbstractAdaptor(window) {}

// Every ID the interface has is one the handler answers, in the type it
// answers it with.
template <typename Value> Value ScriptingAdaptor::Answer(const char *eventID) const {
    ScriptingReply reply;
    static_cast<App *>(QCoreApplication::instance())
        ->Event_HandleAppleEvent(reply, QStringLiteral("misc"), QString::fromLatin1(eventID));
    return std::get<Value>(reply);
}

double ScriptingAdaptor::degc() const {
    return Answer<double>("degc");
}

double ScriptingAdaptor::degf() const {
    return Answer<double>("degf");
}

double ScriptingAdaptor::dptc() const {
    return Answer<double>("dptc");
}

double ScriptingAdaptor::dptf() const {
    return Answer<double>("dptf");
}

double ScriptingAdaptor::rhpc() const {
    return Answer<double>("rhpc");
}

int ScriptingAdaptor::errc() const {
    return Answer<int32_t>("errc");
}

QString ScriptingAdaptor::errt() const {
    return Answer<QString>("errt");
}

QString ScriptingAdaptor::sdat() const {
    return Answer<QString>("sdat");
}

bool ScriptingAdaptor::astt() const {
    return Answer<bool>("astt");
}

QString ScriptingAdaptor::snam() const {
    return Answer<QString>("snam");
}
