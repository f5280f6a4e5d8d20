#include "SingleInstance.h"

#include "PreferencesFile.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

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
    // A first start has no folder yet; one that cannot be made fails the open.
    MakePreferencesFolder();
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
