#pragma once

#include "ScriptingReply.h"

#include <QDBusAbstractAdaptor>
#include <QDBusMessage>

// The scripting requests on the session bus: the event class "misc" is the
// interface, each event ID a method without arguments, answered by
// App::Event_HandleAppleEvent. The program puts it on the main window, so it
// is there exactly as long as the window is. Any other member or interface
// gets D-Bus's own UnknownMethod or UnknownInterface; a request the handler
// does not answer in the method's type gets org.freedesktop.DBus.Error.Failed.
class ScriptingAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.vapomon.Vapomon.misc")

  public:
    static constexpr char kServiceName[] = "org.vapomon.Vapomon";
    static constexpr char kObjectPath[] = "/org/vapomon/Vapomon";

    explicit ScriptingAdaptor(QObject *owner);

  public slots:
    // The call itself comes last, for an error reply; it is no argument on the bus.
    double degc(const QDBusMessage &call) const;
    double degf(const QDBusMessage &call) const;
    double dptc(const QDBusMessage &call) const;
    double dptf(const QDBusMessage &call) const;
    double rhpc(const QDBusMessage &call) const;
    int errc(const QDBusMessage &call) const;
    QString errt(const QDBusMessage &call) const;
    QString sdat(const QDBusMessage &call) const;
    bool astt(const QDBusMessage &call) const;
    QString snam(const QDBusMessage &call) const;

  private:
    template <typename Value> Value Answer(const char *eventID, const QDBusMessage &call) const;
};
