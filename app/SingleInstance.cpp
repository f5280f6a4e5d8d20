#include "SingleInstance.h"

#include "PreferencesFile.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// A first start has no preferences folder yet: made as the user's alone.
void MakeFolder(const QString &folder) {
    if (QFileInfo::exists(folder)) {
        return;
    }
    QDir().mkpath(QFileInfo(folder).path());
    QDir().mkdir(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

QString Reason(const QString &path, int error) {
    return QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(error)));
}

} // namespace

SingleInstance::~SingleInstance() {
    if (fd_ >= 0) {
        close(fd_);
    }
}

SingleInstance::Outcome SingleInstance::TryTake() {
    // Beside the preferences file it protects.
    const QString path = PreferencesFilePath() + QStringLiteral(".lock");
    MakeFolder(QFileInfo(path).path());
    // Close-on-exec: an alarm program that Vapomon launches must not keep
    // the lock after Vapomon ends.
    fd_ = open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) {
        failureReason_ = Reason(path, errno);
        return Outcome::Failed;
    }
    if (flock(fd_, LOCK_EX | LOCK_NB) == 0) {
        return Outcome::Taken;
    }
    const int error = errno;
    close(fd_);
    fd_ = -1;
    if (error == EWOULDBLOCK) {
        return Outcome::HeldByAnother;
    }
    failureReason_ = Reason(path, error);
    return Outcome::Failed;
}
