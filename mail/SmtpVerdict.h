#pragma once

#include <QString>
#include <optional>

// A reply of the server with the command it answered ("CONNECT" for the
// greeting, "DATA" also for the end of the data).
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

// Judges a transfer by the last reply before it failed (the one that ended
// the failed command; curl has recovered from any earlier one, such as an
// EHLO answered by HELO) and the command it answered, not by curl's code
// alone (55 means both a refusal and a socket error):
// - a permanent refusal of MAIL, RCPT or DATA drops that message and the
//   session goes on;
// - a temporary refusal of one message (450, 451, 452, and 552 to RCPT, which
//   RFC 5321 reads as 452) keeps it for the next try and the session goes on;
// - a TLS failure, a refused login or greeting, a 421, or a failure without
//   an error reply (no connection, a lost one, a stall) is the session's
//   failure, not the message's, and keeps the queue.
SmtpVerdict JudgeTransfer(bool transferred, const std::optional<SmtpReply> &lastReply, bool tlsFailure);

// The SMTP command of a line the client sent, upper-cased: "RCPT" for
// "RCPT TO:<a@b>". Only the verb is kept, never the rest of the line.
QString CommandOf(const QByteArray &line);

// Reads the reply code of a reply line ("550-5.1.1 ..." gives 550), or 0.
int ReplyCodeOf(const QByteArray &line);

// False for a line that more lines of the same reply follow ("250-SIZE").
bool EndsReply(const QByteArray &line);

// The text of a reply line after its code and separator, line end removed.
QString ReplyTextOf(const QByteArray &line);
