#include "SingleInstance.h"

#include <QDir>
#include <QStandardPaths>
#include <cstdio>

SingleInstance::SingleInstance() : lock_(LockPath()) {
    // Held for the whole run, however long: only a dead holder frees it.
    lock_.setStaleLockTime(0);
}

QString SingleInstance::LockPath() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    QString folder =
        runtime.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) : runtime;
    QDir().mkpath(folder);
    return QDir(folder).filePath(QStringLiteral("org.vapomon.Vapomon.lock"));
}

bool SingleInstance::TryTake() {
    if (lock_.tryLock(0)) {
        return true;
    }
    if (lock_.error() == QLockFile::LockFailedError) {
        return false;
    }
    std::fprintf(stderr, "Vapomon: cannot make the lock file %s; a second Vapomon would not be stopped.\n",
                 qPrintable(lock_.fileName()));
    return true;
}
