#pragma once

#include <QString>
#include <chrono>
#include <optional>

// The SMTP password in the desktop's Secret Service (through QtKeychain),
// under the service "Vapomon" and a key made of user name and server host.
// There is no fallback: with no keyring the password is kept nowhere.
// Each call waits for its answer in a local event loop that takes no user
// input, and at most waitBound, so that a keyring whose unlock prompt nobody
// answers cannot hold the start for ever. A keyring that timed out or was
// found missing is not asked again by the same object: QtKeychain runs one
// request at a time, so each later one would wait out its own bound too.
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

    // After a request that timed out or found no keyring, each of these
    // gives that answer at once, and no password.
    Lookup ReadPassword(const QString &server, const QString &username);
    Answer WritePassword(const QString &server, const QString &username, const QString &password);
    // Done also when there was no entry to delete.
    Answer DeletePassword(const QString &server, const QString &username);

    // The requests that waited out the bound, and those not made because
    // the keyring had been given up on.
    int TimedOutRequests() const { return timedOut_; }
    int SkippedRequests() const { return skipped_; }

    // User name and host, each percent-encoded and joined by "@", so that an
    // "@" in either cannot make two pairs share an entry.
    static QString EntryKey(const QString &server, const QString &username);

    static const QString kService;

  private:
    // Runs the job that makeJob gives, unless the keyring was given up on.
    template <typename MakeJob, typename OnFinished> Answer Ask(MakeJob makeJob, OnFinished onFinished);

    std::chrono::milliseconds waitBound_;
    std::optional<Answer> givenUpWith_;
    int timedOut_ = 0;
    int skipped_ = 0;
};
