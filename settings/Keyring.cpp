/*
 * Turns QtKeychain's asynchronous jobs into blocking calls. Each request hands Ask a way to build
 * its job, and Ask runs it through RunJob. The first time-out or keyring error is remembered and
 * answers every later request on the same object, so an early failure decides the outcome of those
 * after it.
 */
#include "Keyring.h"

#include <QEventLoop>
#include <QTimer>
#include <QUrl>
#include <qt6keychain/keychain.h>

namespace {

// Any error other than a missing entry, a denied access included, counts as no keyring and so
// stops later requests.
Keyring::Answer AnswerOf(QKeychain::Error error) {
    switch (error) {
    case QKeychain::NoError:
        return Keyring::Answer::Done;
    case QKeychain::EntryNotFound:
        return Keyring::Answer::NotFound;
    default:
        return Keyring::Answer::NoKeyring;
    }
}

// Starts job and waits for it. The job deletes itself when it ends, also
// after a time-out, when nothing here listens to it any more.
template <typename Job, typename OnFinished>
Keyring::Answer RunJob(Job *job, std::chrono::milliseconds waitBound, OnFinished onFinished) {
    // Stands unless the job finishes before the timer ends the loop.
    Keyring::Answer answer = Keyring::Answer::TimedOut;
    QEventLoop loop;
    // With loop as the context object, the connection ends when this function returns: a late job
    // cannot write through references to locals that are gone.
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&](QKeychain::Job *) {
        answer = AnswerOf(job->error());
        onFinished(*job);
        loop.quit();
    });
    QTimer::singleShot(waitBound, &loop, &QEventLoop::quit);
    job->start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    return answer;
}

template <typename Job> Job *NewJob(const QString &server, const QString &username) {
    auto *job = new Job(Keyring::kService);
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(Keyring::EntryKey(server, username));
    return job;
}

} // namespace

const QString Keyring::kService = QStringLiteral("Vapomon");

Keyring::Keyring(std::chrono::milliseconds waitBound) : waitBound_(waitBound) {}

QString Keyring::EntryKey(const QString &server, const QString &username) {
    // User "a@b" on host "h" gives "a%40b@h"; the only bare "@" is the joint.
    return QString::fromLatin1(QUrl::toPercentEncoding(username) + '@' + QUrl::toPercentEncoding(server));
}

template <typename MakeJob, typename OnFinished> Keyring::Answer Keyring::Ask(MakeJob makeJob, OnFinished onFinished) {
    // Checked before makeJob is called, since a job that is never started would never finish and
    // delete itself.
    if (givenUpWith_) {
        ++skipped_;
        return *givenUpWith_;
    }
    const Answer answer = RunJob(makeJob(), waitBound_, onFinished);
    if (answer == Answer::TimedOut) {
        ++timedOut_;
    }
    // NotFound is not remembered: the keyring did answer, and the next request may succeed.
    if (answer == Answer::TimedOut || answer == Answer::NoKeyring) {
        givenUpWith_ = answer;
    }
    return answer;
}

Keyring::Lookup Keyring::ReadPassword(const QString &server, const QString &username) {
    Lookup lookup;
    lookup.answer = Ask([&] { return NewJob<QKeychain::ReadPasswordJob>(server, username); },
                        [&](QKeychain::ReadPasswordJob &finished) {
                            if (finished.error() == QKeychain::NoError) {
                                lookup.password = finished.textData();
                            }
                        });
    return lookup;
}

Keyring::Answer Keyring::WritePassword(const QString &server, const QString &username, const QString &password) {
    return Ask(
        [&] {
            auto *job = NewJob<QKeychain::WritePasswordJob>(server, username);
            job->setTextData(password);
            return job;
        },
        [](QKeychain::WritePasswordJob &) {});
}

Keyring::Answer Keyring::DeletePassword(const QString &server, const QString &username) {
    const Answer answer = Ask([&] { return NewJob<QKeychain::DeletePasswordJob>(server, username); },
                              [](QKeychain::DeletePasswordJob &) {});
    // The entry is gone either way, so a missing one counts as success.
    return answer == Answer::NotFound ? Answer::Done : answer;
}
