#pragma once

#include <QString>

// How one session reaches the server.
struct SmtpSettings {
    QString address;
    int port = 25;
    QString username; // authenticate when not empty, and then only over TLS
    QString password;
    QString heloName;                 // empty: this machine's host name
    QString certificateAuthorityFile; // empty: the system's store; tests name their own
};
