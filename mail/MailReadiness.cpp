/*
 * Applies the user's server choice to a copy of the current SMTP settings and decides whether mail
 * may go.
 */
#include "MailReadiness.h"

MailReadiness DecideMailReadiness(const MailServerChoice &choice, SmtpSettings current) {
    MailReadiness readiness{false, std::move(current)};
    if (!choice.server.isEmpty()) {
        readiness.goodToGo = true;
        readiness.smtp.address = choice.server;
        if (choice.needAuth) {
            if (choice.username.isEmpty() || choice.password.isEmpty()) {
                readiness.goodToGo = false;
            } else {
                readiness.smtp.username = choice.username;
                readiness.smtp.password = choice.password;
            }
        }
    }
    // Runs even with no server named: the old address stays, but the old credentials are wiped.
    if (!choice.needAuth) {
        readiness.smtp.username.clear();
        readiness.smtp.password.clear();
    }
    return readiness;
}
