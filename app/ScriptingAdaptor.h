#pragma once

#include "ScriptingReply.h"

#include <QDBusAbstractAdaptor>

class Vapomon;

// The scripting requests on the session bus: the event class "misc" is the
// interface, each event ID a method without arguments. It lives on the main
// window, so it is there exactly as long as the window is. Any other member
// or interface gets D-Bus's own UnknownMethod or UnknownInterface.
class ScriptingAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.vapomon.Vapomon.misc")

  public:
    static constexpr char kServiceName[] = "org.vapomon.Vapomon";
    static constexpr char kObjectPath[] = "/org/vapomon/Vapomon";

    explicit ScriptingAdaptor(Vapomon *window);

  public slots:
    double degc() const;
    double degf() const;
    double dptc() const;
    double dptf() const;
    double rhpc() const;
    int errc() const;
    QString errt() const;
    QString sdat() const;
    bool astt() const;
    QString snam() const;

  private:
    template <typename Value> Value Answer(const char *eventID) const;
};
