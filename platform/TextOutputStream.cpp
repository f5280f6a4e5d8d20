#include "TextOutputStream.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool EndsWithoutLineEnd(const QString &path) {
    QFile file(path);
    char last = '\n';
    return file.open(QIODevice::ReadOnly) && file.size() > 0 && file.seek(file.size() - 1) && file.getChar(&last) &&
           last != '\n';
}

} // namespace

TextOutputStream::TextOutputStream(const QString &path, Mode mode) : path_(path) {
    // Always at the end, also when truncated: a line cut back leaves the next
    // write no gap to fill with zeros. Never blocking, in the open or in a
    // write: a FIFO would hang the window until someone reads it.
    fd_ = open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK, 0666);
    // Asked of the descriptor itself, so that the path cannot be swapped in
    // between; only a file is emptied.
    struct stat status {};
    regularFile_ = IsOpen() && fstat(fd_, &status) == 0 && S_ISREG(status.st_mode);
    if (regularFile_ && mode == Mode::Truncate && ftruncate(fd_, 0) != 0) {
        Close();
    }
    lineEndOwed_ = IsRegularFile() && mode == Mode::Append && EndsWithoutLineEnd(path);
}

TextOutputStream::~TextOutputStream() {
    Close();
}

int TextOutputStream::WriteLine(const QString &line) {
    if (!IsOpen()) {
        return 0;
    }
    QByteArray bytes = (line + QLatin1Char('\n')).toUtf8();
    if (lineEndOwed_) {
        bytes.prepend('\n');
    }
    const int error = AppendWhole(bytes);
    lineEndOwed_ = lineEndOwed_ && error != 0;
    return error;
}

int TextOutputStream::AppendWhole(const QByteArray &bytes) {
    struct stat before {};
    if (fstat(fd_, &before) != 0) {
        return errno;
    }
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t count = write(fd_, bytes.constData() + written, size_t(bytes.size() - written));
        if (count > 0) {
            written += count;
            continue;
        }
        if (count < 0 && errno == EINTR) {
            continue;
        }
        const int error = count < 0 ? errno : EIO;
        // Half a line left behind would run into the next one; if it cannot
        // be taken back, the next line at least starts on its own.
        if (written > 0 && ftruncate(fd_, before.st_size) != 0) {
            lineEndOwed_ = true;
        }
        return error;
    }
    return 0;
}

void TextOutputStream::Flush() {
    if (IsOpen()) {
        // Down to the disk: a row that was flushed survives a power cut too.
        fdatasync(fd_);
    }
}

void TextOutputStream::Close() {
    if (IsOpen()) {
        close(fd_);
        fd_ = -1;
    }
}
