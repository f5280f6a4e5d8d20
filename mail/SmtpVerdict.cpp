#include "SmtpVerdict.h"

#include <QByteArray>

namespace {

bool IsMessageCommand(const QString &command) {
    return command == QLatin1String("MAIL") || command == QLatin1String("RCPT") || command == QLatin1String("DATA");
}

} // namespace

SmtpVerdict JudgeTransfer(bool transferred, const std::optional<SmtpReply> &firstError, bool tlsFailure) {
    using Fate = SmtpVerdict::Fate;
    if (transferred) {
        return {Fate::Delivered, false, false, false};
    }
    if (!firstError) {
        return {Fate::Kept, true, false, tlsFailure};
    }
    const bool permanent = firstError->code >= 500;
    if (permanent && IsMessageCommand(firstError->command)) {
        return {Fate::Dropped, false, true, false};
    }
    return {Fate::Kept, true, true, false};
}

QString CommandOf(const QByteArray &line) {
    qsizetype end = 0;
    while (end < line.size() && QChar::isLetter(static_cast<uchar>(line[end]))) {
        end++;
    }
    return QString::fromLatin1(line.left(end)).toUpper();
}

int ReplyCodeOf(const QByteArray &line) {
    if (line.size() < 3) {
        return 0;
    }
    int code = 0;
    for (int i = 0; i < 3; i++) {
        if (line[i] < '0' || line[i] > '9') {
            return 0;
        }
        code = code * 10 + (line[i] - '0');
    }
    return line.size() == 3 || line[3] == ' ' || line[3] == '-' || line[3] == '\r' ? code : 0;
}

QString ReplyTextOf(const QByteArray &line) {
    QByteArray text = line.mid(4);
    while (text.endsWith('\n') || text.endsWith('\r')) {
        text.chop(1);
    }
    return QString::fromUtf8(text);
}
