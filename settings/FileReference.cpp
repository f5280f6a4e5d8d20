#include "FileReference.h"

#include <QByteArray>

namespace {

constexpr qsizetype kBase64LineLength = 76;

} // namespace

QString EncodeFileReference(const QString &path) {
    const QByteArray base64 = path.toUtf8().toBase64();
    QString reference;
    for (qsizetype start = 0; start < base64.size(); start += kBase64LineLength) {
        if (start > 0) {
            reference.append(QLatin1Char('\n'));
        }
        reference.append(QLatin1String(base64.mid(start, kBase64LineLength)));
    }
    return reference;
}

QString DecodeFileReference(const QString &reference) {
    // The lenient decoding skips the line breaks with every other character
    // outside the alphabet.
    const QString path = QString::fromUtf8(QByteArray::fromBase64(reference.toLatin1()));
    return path.isEmpty() ? reference : path;
}
