#include "TextOutputStream.h"

#include <unistd.h>

TextOutputStream::TextOutputStream(const QString &path, Mode mode) : file_(path) {
    QIODevice::OpenMode openMode = QIODevice::WriteOnly | QIODevice::Text;
    openMode |= mode == Mode::Append ? QIODevice::Append : QIODevice::Truncate;
    file_.open(openMode);
}

void TextOutputStream::WriteLine(const QString &line) {
    if (file_.isOpen()) {
        file_.write((line + QLatin1Char('\n')).toUtf8());
    }
}

void TextOutputStream::Flush() {
    if (file_.isOpen()) {
        // Down to the disk: a row that was flushed survives a power cut too.
        file_.flush();
        fdatasync(file_.handle());
    }
}

void TextOutputStream::Close() {
    file_.close();
}
