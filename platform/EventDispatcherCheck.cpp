/*
 * Recognises GLib's dispatcher by its class name; a thread that has no dispatcher yet gives false.
 */
#include "EventDispatcherCheck.h"

#include <QAbstractEventDispatcher>
#include <QByteArray>

bool UsesGLibEventDispatcher() {
    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
    return dispatcher != nullptr && QByteArray(dispatcher->metaObject()->className()).contains("Glib");
}
