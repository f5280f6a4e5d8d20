#include "PreferencesFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

QString PreferencesFilePath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/VapomonPrefs");
}

PreferencesFileContents ReadPreferencesFile() {
    using State = PreferencesFileContents::State;
    const QString path = PreferencesFilePath();
    const QFileInfo info(path);
    if (!info.exists()) {
        return {State::NoFile, {}};
    }
    QFile file(path);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
        return {State::Unreadable, {}};
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        return {State::Unreadable, {}};
    }
    return {State::Read, bytes};
}

bool WritePreferencesFile(const QString &text) {
    const QString path = PreferencesFilePath();
    if (!QDir().mkpath(QFileInfo(path).path())) {
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    // The new file would get the umask's mode and a replaced one keeps its
    // old mode; the mail settings are the user's alone.
    if (!file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        return false;
    }
    file.write(text.toUtf8());
    return file.commit();
}
