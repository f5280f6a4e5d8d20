#include "PreferencesFile.h"

#include "PreferencesReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

// A short write sets no error: the rest is written again until it goes in
// or fails with the system's reason.
bool WriteWhole(QFileDevice &file, const QByteArray &bytes) {
    for (qsizetype done = 0; done < bytes.size();) {
        const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0) {
            return false;
        }
        done += written;
    }
    return true;
}

} // namespace

QString PreferencesFilePath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/VapomonPrefs");
}

bool MakePreferencesFolder() {
    const QFileInfo folder(QFileInfo(PreferencesFilePath()).path());
    if (folder.isDir()) {
        return true;
    }
    return QDir().mkpath(folder.path()) &&
           QDir().mkdir(folder.filePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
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
    // One byte past the bound is enough for the reader to refuse the file,
    // and a huge one is never held in memory.
    QByteArray bytes = file.read(kPreferencesFileSizeBound + 1);
    if (file.error() != QFileDevice::NoError) {
        return {State::Unreadable, {}};
    }
    return {State::Read, bytes};
}

PreferencesFileSave WritePreferencesFile(const QString &text) {
    const QString path = PreferencesFilePath();
    if (!MakePreferencesFolder()) {
        return {false, QStringLiteral("cannot make the folder ") + QFileInfo(path).path()};
    }
    QSaveFile file(path);
    // The new file would get the umask's mode and a replaced one keeps its
    // old mode; the mail settings are the user's alone.
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        return {false, file.errorString()};
    }
    // commit() does not see a flush that failed (Qt 6.4) and would rename a
    // cut file over the good one: the writes and the flush are checked first.
    if (!WriteWhole(file, text.toUtf8()) || !file.flush()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return {false, reason};
    }
    if (!file.commit()) {
        return {false, file.errorString()};
    }
    return {true, {}};
}
