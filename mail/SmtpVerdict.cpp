#include "SmtpVerdict.h"

#include <QByteArray>

namespace {

constexpr int kServiceClosing = 421;

bool IsMessageCommand(const QString &command) {
    return command == QLatin1String("MAIL") || command == QLatin1String("RCPT") || command == QLatin1String("DATA");
}

// "Try this message later", as opposed to "try the server later".
bool RefusesForNow(const SmtpReply &reply) {
    switch (reply.code) {
    case 450:
    case 451:
    case 452:
        return true;
    case 552:
        return reply.command == QLatin1String("RCPT");
    default:
        return false;
    }
}

} // namespace

SmtpVerdict JudgeTransfer(bool transferred, const std::optional<SmtpReply> &lastReply, bool tlsFailure) {
    using Fate = SmtpVerdict::Fate;
    if (transferred) {
        return {Fate::Delivered, false, false, false};
    }
    if (tlsFailure) {
        return {Fate::Kept, true, false, true};
    }
    if (!lastReply || lastReply->code < 400) {
        return {Fate::Kept, true, false, false};
    }
    if (lastReply->code != kServiceClosing && IsMessageCommand(lastReply->command)) {
        if (RefusesForNow(*lastReply)) {
            return {Fate::Kept, false, true, false};
        }
        if (lastReply->code >= 500) {
            return {Fate::Dropped, false, true, false};
        }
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

bool EndsReply(const QByteArray &line) {
    return line.size() <= 3 || line[3] != '-';
}

QString ReplyTextOf(const QByteArray &line) {
    QByteArray text = line.mid(4);
    while (text.endsWith('\n') || text.endsWith('\r')) {
        text.chop(1);
    }
    return QString::fromUtf8(text);
}
