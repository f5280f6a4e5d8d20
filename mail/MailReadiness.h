#pragma once

#include "SmtpSettings.h"

#include <QString>

// The mail server settings as the user gives them; the sender address takes
// no part in whether mail may go.
struct MailServerChoice {
    QString server;
    bool needAuth = false;
    QString username;
    QString password;
};

// Whether mail may go, and the settings the queue's next session uses.
struct MailReadiness {
    bool goodToGo = false;
    SmtpSettings smtp;
};

// The mail-readiness rule. Mail may go once a server is named (blanks count
// as named) and, where the server wants a login, both user name and password
// are given. The queue's current settings come back changed only where the
// rule says: a named server becomes the address (an empty one leaves it), a
// complete login becomes the credentials (an incomplete one leaves them),
// and without authentication no credentials stay behind for another server.
// The port and the rest are never touched.
MailReadiness DecideMailReadiness(const MailServerChoice &choice, SmtpSettings current);
