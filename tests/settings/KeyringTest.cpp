/*
 * Runs the keyring class against a real Secret Service and, in a second suite, with no session bus
 * at all. The two suites need different environments: the second asserts that the bus address is
 * empty, and the first cannot get its answers without a service. Entries live in the service and
 * not in the Keyring object, so one object can write what another reads, and tests use names of
 * their own to stay apart.
 */
#include "Keyring.h"
#include "RunCommand.h"

#include <QDirIterator>
#include <gtest/gtest.h>

namespace {

using Answer = Keyring::Answer;

const QString kServer = QStringLiteral("smtp.example.org");

TEST(KeyringOnGnomeKeyring, WritesReadsAndDeletesAPassword) {
    Keyring keyring;
    const QString user = QStringLiteral("round-trip");
    // This needs a keyring that does not hold the entry yet. The delete at the end restores that
    // state for the next run.
    EXPECT_EQ(keyring.ReadPassword(kServer, user).answer, Answer::NotFound);
    ASSERT_EQ(keyring.WritePassword(kServer, user, QStringLiteral("first")), Answer::Done);
    // The second write must replace the first without an error, and letters outside ASCII and
    // markup signs must come back unchanged.
    ASSERT_EQ(keyring.WritePassword(kServer, user, QStringLiteral("pässwörd & <more>")), Answer::Done);

    const Keyring::Lookup lookup = keyring.ReadPassword(kServer, user);
    EXPECT_EQ(lookup.answer, Answer::Done);
    EXPECT_EQ(lookup.password, QStringLiteral("pässwörd & <more>"));

    EXPECT_EQ(keyring.DeletePassword(kServer, user), Answer::Done);
    EXPECT_EQ(keyring.ReadPassword(kServer, user).answer, Answer::NotFound);
    // Deleting what is not there counts as done, so a caller need not look first.
    EXPECT_EQ(keyring.DeletePassword(kServer, user), Answer::Done);
}

TEST(KeyringOnGnomeKeyring, AtSignsInNamesDoNotShareAnEntry) {
    struct Pair {
        QString server;
        QString user;
        QString password;
    };
    // Joined without escapes, the first two pairs would both be a@b@c. The third shows that the
    // percent sign needs an escape as well: otherwise user a@b, written as a%40b, would meet the
    // user really named a%40b on the same server.
    const std::vector<Pair> pairs = {
        {QStringLiteral("b@c"), QStringLiteral("a"), QStringLiteral("one")},
        {QStringLiteral("c"), QStringLiteral("a@b"), QStringLiteral("two")},
        {QStringLiteral("c"), QStringLiteral("a%40b"), QStringLiteral("three")},
        {QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("four")},
    };
    Keyring keyring;
    // All are written before the first is read, so that an entry overwritten by a later one shows.
    for (const Pair &pair : pairs) {
        ASSERT_EQ(keyring.WritePassword(pair.server, pair.user, pair.password), Answer::Done);
    }
    for (const Pair &pair : pairs) {
        const Keyring::Lookup lookup = keyring.ReadPassword(pair.server, pair.user);
        EXPECT_EQ(lookup.answer, Answer::Done) << pair.password.toStdString();
        EXPECT_EQ(lookup.password, pair.password);
    }
}

// Another Secret Service client finds the entry under the service and key.
TEST(KeyringOnGnomeKeyring, TheEntryIsTheServiceVapomonWithUserAtHost) {
    const QString server = QStringLiteral("mail.example.org");
    const QString user = QStringLiteral("me@home");
    ASSERT_EQ(Keyring().WritePassword(server, user, QStringLiteral("seen-by-secret-tool")), Answer::Done);
    // The @ in the user name becomes %40, and the plain one parts user from host.
    EXPECT_EQ(Keyring::EntryKey(server, user), QStringLiteral("me%40home@mail.example.org"));
    const CommandResult lookup = runCommand(
        {"/usr/bin/secret-tool", "lookup", "server", "Vapomon", "user", Keyring::EntryKey(server, user).toStdString()});
    EXPECT_EQ(lookup.exitCode, 0) << lookup.output;
    EXPECT_EQ(lookup.output, "seen-by-secret-tool");
}

// A call that was given up on must not be answered into freed memory, and
// the keyring is then asked no more: each later call would wait out its own
// bound behind the one still running.
TEST(KeyringOnGnomeKeyring, ACallPastItsBoundGivesUpOnTheKeyring) {
    // The entry is stored with the normal bound first, so the empty password below comes from the
    // time-out and not from a missing entry.
    ASSERT_EQ(Keyring().WritePassword(kServer, QStringLiteral("late"), QStringLiteral("pw")), Answer::Done);
    Keyring impatient(std::chrono::milliseconds(0));
    const Keyring::Lookup lookup = impatient.ReadPassword(kServer, QStringLiteral("late"));
    EXPECT_EQ(lookup.answer, Answer::TimedOut);
    EXPECT_TRUE(lookup.password.isEmpty());
    EXPECT_EQ(impatient.WritePassword(kServer, QStringLiteral("late"), QStringLiteral("never-sent")), Answer::TimedOut);
    EXPECT_EQ(impatient.DeletePassword(kServer, QStringLiteral("late")), Answer::TimedOut);
    // Only the read was sent and ran out of time. The write and the delete were answered TimedOut
    // without being sent, and count as skipped. Had they been sent, the last read would not find
    // pw.
    EXPECT_EQ(impatient.TimedOutRequests(), 1);
    EXPECT_EQ(impatient.SkippedRequests(), 2);
    // The keyring runs one job at a time: this one waits for the abandoned one.
    EXPECT_EQ(Keyring().ReadPassword(kServer, QStringLiteral("late")).password, QStringLiteral("pw"));
}

QStringList FilesUnder(const QString &folder) {
    QStringList files;
    // Hidden and System bring in dot files, sockets and FIFOs, which a plain listing leaves out.
    // Folders are entered but not listed, so an empty folder made along the way does not count.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        files << it.next();
    }
    return files;
}

// The answer comes at once, well inside the wait bound, and the password
// lands nowhere.
TEST(KeyringWithoutSessionBus, AnswersNoKeyringAndKeepsThePasswordNowhere) {
    ASSERT_TRUE(qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"));
    Keyring keyring;
    EXPECT_EQ(keyring.WritePassword(kServer, QStringLiteral("user"), QStringLiteral("kept-nowhere")),
              Answer::NoKeyring);
    const Keyring::Lookup lookup = keyring.ReadPassword(kServer, QStringLiteral("user"));
    EXPECT_EQ(lookup.answer, Answer::NoKeyring);
    EXPECT_TRUE(lookup.password.isEmpty());
    EXPECT_EQ(keyring.DeletePassword(kServer, QStringLiteral("user")), Answer::NoKeyring);
    // The write looked for a keyring and found none; the read and the delete after it are the two
    // skipped.
    EXPECT_EQ(keyring.SkippedRequests(), 2) << "no keyring found: not looked for again";
    EXPECT_EQ(keyring.TimedOutRequests(), 0);
    // Both folders must hold no files before the test starts, since the listing is compared with
    // an empty one.
    EXPECT_EQ(FilesUnder(qEnvironmentVariable("HOME")), QStringList());
    EXPECT_EQ(FilesUnder(qEnvironmentVariable("XDG_RUNTIME_DIR")), QStringList());
}

} // namespace
