#pragma once

#include <QString>

// One SMTP password in the keyring with the server and user it is kept for.
struct KeyringEntry {
    QString server;
    QString username;
    QString password;

    bool operator==(const KeyringEntry &) const = default;
    bool IsForSamePair(const KeyringEntry &other) const { return server == other.server && username == other.username; }
};
