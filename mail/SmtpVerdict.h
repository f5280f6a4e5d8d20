#pragma once

#include <QString>
#include <optional>

// The first reply of 400 or more in one message's transfer, with the command
// it answered ("CONNECT" for the greeting, "DATA" also for the end of the
// data). Later replies (the QUIT's 221) never replace it.
struct SmtpReply {
    int code = 0;
    QString text;
    QString command;
};

// What becomes of the message and of the session after one transfer.
struct SmtpVerdict {
    enum class Fate { Delivered, Dropped, Kept };
    Fate fate = Fate::Kept;
    bool endSession = true;
    bool logReply = false;   // write the server's reply to the system log
    bool tlsFailure = false; // STARTTLS was refused, missing or not to be trusted
};

// Judges a transfer by the server's reply and the command it answered, not
// by curl's code alone (55 means both a refusal and a socket error):
// a permanent refusal of MAIL, RCPT or DATA drops that message and the
// session goes on; a temporary refusal (4xx) keeps it for the next try; a
// refused login or greeting is the session's failure, not the message's,
// and keeps the queue; a failure without a reply (no connection, a lost
// one, a stall) keeps it too.
SmtpVerdict JudgeTransfer(bool transferred, const std::optional<SmtpReply> &firstError, bool tlsFailure);

// The SMTP command of a line the client sent, upper-cased: "RCPT" for
// "RCPT TO:<a@b>". Only the verb is kept, never the rest of the line.
QString CommandOf(const QByteArray &line);

// Reads the reply code of a reply line ("550-5.1.1 ..." gives 550), or 0.
int ReplyCodeOf(const QByteArray &line);

// The text of a reply line after its code and separator, line end removed.
QString ReplyTextOf(const QByteArray &line);
