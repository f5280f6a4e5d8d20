#pragma once

#include <QString>
#include <chrono>

// The SMTP password in the desktop's Secret Service (through QtKeychain),
// under the service "Vapomon" and a key made of user name and server host.
// There is no fallback: with no keyring the password is kept nowhere.
// Each call waits for its answer in a local event loop that takes no user
// input, and at most waitBound, so that a keyring whose unlock prompt nobody
// answers cannot hold the start for ever.
class Keyring {
  public:
    static constexpr std::chrono::milliseconds kDefaultWaitBound{5000};

    enum class Answer {
        Done,      // the password was found, stored or deleted
        NotFound,  // no entry for this server and user
        NoKeyring, // every other error
        TimedOut,  // no answer within the wait bound
    };

    struct Lookup {
        Answer answer = Answer::NoKeyring;
        QString password; // when Done
    };

    explicit Keyring(std::chrono::milliseconds waitBound = kDefaultWaitBound);

    Lookup ReadPassword(const QString &server, const QString &username) const;
    Answer WritePassword(const QString &server, const QString &username, const QString &password) const;
    // Done also when there was no entry to delete.
    Answer DeletePassword(const QString &server, const QString &username) const;

    // User name and host, each percent-encoded and joined by "@", so that an
    // "@" in either cannot make two pairs share an entry.
    static QString EntryKey(const QString &server, const QString &username);

    static const QString kService;

  private:
    std::chrono::milliseconds waitBound_;
};
