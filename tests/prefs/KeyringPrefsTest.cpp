#include "PrefsFixture.h"

#include "Keyring.h"
#include "RunCommand.h"
#include "SMTPQueue.h"
#include "Watchdog.h"

#include <chrono>
#include <csignal>

namespace {

const QString kServer = QStringLiteral("smtp.example.com");
const QString kUser = QStringLiteral("cellar");

// The keyring daemon that owns the Secret Service name on this bus.
pid_t KeyringDaemon() {
    const CommandResult reply = runCommand(
        {"/usr/bin/dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
         "org.freedesktop.DBus.GetConnectionUnixProcessID", "string:org.freedesktop.secrets"});
    const size_t at = reply.output.find("uint32 ");
    return reply.exitCode == 0 && at != std::string::npos ? std::stoi(reply.output.substr(at + 7)) : 0;
}

// The keyring daemon stopped for as long as this lives, so that it answers
// nothing; it runs again however the case ends.
class StoppedDaemon {
  public:
    explicit StoppedDaemon(pid_t daemon) : daemon_(daemon) { kill(daemon_, SIGSTOP); }
    ~StoppedDaemon() { kill(daemon_, SIGCONT); }
    StoppedDaemon(const StoppedDaemon &) = delete;
    StoppedDaemon &operator=(const StoppedDaemon &) = delete;

  private:
    pid_t daemon_;
};

Keyring::Lookup Stored(const QString &server, const QString &user) {
    return Keyring().ReadPassword(server, user);
}

} // namespace

// The password on a real gnome-keyring: what the user types in one run is
// found in the next, and never reaches the file.
class KeyringPrefsTest : public PrefsTest {
  protected:
    static void SetMail(const QString &server, const QString &user, const QString &password) {
        globals::gSMTPNeedAuth = true;
        globals::gSMTPServer = server;
        globals::gSMTPServerUsername = user;
        globals::gSMTPServerPassword = password;
    }
};

TEST_F(KeyringPrefsTest, ThePasswordIsFoundAtTheNextStartAndIsInNoFile) {
    OpenWindow();
    SetMail(kServer, kUser, QStringLiteral("first-pw-4411"));
    CloseAndStartAgain();
    OpenWindow();
    EXPECT_EQ(globals::gSMTPServerPassword, QStringLiteral("first-pw-4411"));
    EXPECT_TRUE(globals::gSMTPGoodToGo);
    EXPECT_EQ(globals::gSMTPQueue->Settings().password, QStringLiteral("first-pw-4411"));
    EXPECT_FALSE(FileBytes().contains("first-pw-4411"));
    EXPECT_FALSE(FileBytes().contains("SMTPPassword"));
}

// Server or user changed in the dialog, where the password field keeps the
// password: the next start finds it under the new pair, the old entry goes.
TEST_F(KeyringPrefsTest, AChangedServerOrUserKeepsThePassword) {
    struct Change {
        const char *name;
        QString server;
        QString user;
    };
    const Change changes[] = {
        {"server", QStringLiteral("mail.example.net"), kUser},
        {"user", QStringLiteral("mail.example.net"), QStringLiteral("wine@cellar")},
    };
    OpenWindow();
    SetMail(kServer, kUser, QStringLiteral("kept-pw"));
    CloseAndStartAgain();
    QString oldServer = kServer;
    QString oldUser = kUser;
    for (const Change &change : changes) {
        SCOPED_TRACE(change.name);
        OpenWindow();
        ASSERT_EQ(globals::gSMTPServerPassword, QStringLiteral("kept-pw"));
        globals::gSMTPServer = change.server;
        globals::gSMTPServerUsername = change.user;
        CloseAndStartAgain();
        OpenWindow();
        EXPECT_EQ(globals::gSMTPServerPassword, QStringLiteral("kept-pw"));
        EXPECT_EQ(Stored(oldServer, oldUser).answer, Keyring::Answer::NotFound) << "the unused entry is deleted";
        CloseAndStartAgain();
        oldServer = change.server;
        oldUser = change.user;
    }
}

// Authentication switched off: the entry is no longer used and goes.
TEST_F(KeyringPrefsTest, AuthenticationOffDeletesTheEntry) {
    OpenWindow();
    SetMail(kServer, QStringLiteral("switching-off"), QStringLiteral("pw"));
    CloseAndStartAgain();
    OpenWindow();
    ASSERT_EQ(Stored(kServer, QStringLiteral("switching-off")).answer, Keyring::Answer::Done);
    globals::gSMTPNeedAuth = false;
    CloseAndStartAgain();
    EXPECT_EQ(Stored(kServer, QStringLiteral("switching-off")).answer, Keyring::Answer::NotFound);
}

// The older file's password moves into the keyring, and the file is
// rewritten without it as soon as the start has read it.
TEST_F(KeyringPrefsTest, TheOlderFormsPasswordMovesIntoTheKeyring) {
    const QString password = QStringLiteral("older-pw-9921");
    WriteFile(PrefsFile(QStringLiteral("SMTPNeedAuth=\"true\" SMTPServer=\"%1\" SMTPUsername=\"older\" "
                                       "SMTPPassword=\"%2\"")
                            .arg(kServer, QString::fromLatin1(password.toUtf8().toBase64())),
                        QStringLiteral("SensorName=\"Cellar\"")));
    Vapomon *window = OpenWindow();

    EXPECT_EQ(globals::gSMTPServerPassword, password);
    EXPECT_TRUE(globals::gSMTPGoodToGo);
    const Keyring::Lookup stored = Stored(kServer, QStringLiteral("older"));
    EXPECT_EQ(stored.answer, Keyring::Answer::Done);
    EXPECT_EQ(stored.password, password);
    const QByteArray file = FileBytes();
    EXPECT_FALSE(file.contains("SMTPPassword")) << file.toStdString();
    EXPECT_TRUE(file.contains("SMTPUsername=\"older\""));
    EXPECT_TRUE(file.contains("SensorName=\"Cellar\""));
    EXPECT_EQ(window->SensorName, QStringLiteral("Cellar"));

    CloseAndStartAgain();
    OpenWindow();
    EXPECT_EQ(globals::gSMTPServerPassword, password);
}

// A quit (SIGTERM) while Save waits for a slow keyring would end that wait
// and lose the password typed in this run: the close under way finishes
// first, with no sample taken meanwhile, and then the program ends.
TEST_F(KeyringPrefsTest, AQuitWhileSaveWaitsForTheKeyringKeepsThePassword) {
    const pid_t daemon = KeyringDaemon();
    ASSERT_GT(daemon, 0);
    QApplication::setQuitOnLastWindowClosed(true);
    app()->QuitOnSignals();
    Plug();
    bool sampledDuringTheWait = false;
    QTimer::singleShot(0, [&] {
        Vapomon *window = Vapomon::Existing();
        window->StartStop->click();
        window->samplingTimer->SetPeriod(50);
        SetMail(kServer, QStringLiteral("slow"), QStringLiteral("typed-this-run"));
        const QDateTime lastSample = window->LastSample;
        kill(daemon, SIGSTOP);
        QTimer::singleShot(300, [] { raise(SIGTERM); });
        QTimer::singleShot(1000, [&, window, lastSample] {
            sampledDuringTheWait = window->LastSample != lastSample;
            kill(daemon, SIGCONT);
        });
        window->close();
    });

    // Ends the loops (the main one, or a wait inside it) that a lost quit
    // would leave running, and says so.
    bool quitLost = false;
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&quitLost] {
        quitLost = true;
        QCoreApplication::exit(1);
    });
    watchdog.start(15000);
    EXPECT_EQ(app()->RunMainWindow(), 0);
    EXPECT_FALSE(quitLost);
    kill(daemon, SIGCONT);
    QApplication::setQuitOnLastWindowClosed(false);

    EXPECT_FALSE(sampledDuringTheWait);
    const Keyring::Lookup stored = Stored(kServer, QStringLiteral("slow"));
    EXPECT_EQ(stored.answer, Keyring::Answer::Done);
    EXPECT_EQ(stored.password, QStringLiteral("typed-this-run"));
    EXPECT_TRUE(FileBytes().contains("SMTPUsername=\"slow\""));
}

// A keyring that does not answer (its daemon stopped, as one whose unlock
// prompt nobody answers): the start waits for it once, the quit does not
// wait again, and the password is then kept nowhere.
TEST_F(KeyringPrefsTest, AKeyringThatDoesNotAnswerIsWaitedForOnceInARun) {
    struct Start {
        const char *name;
        QString user;
        QString olderFormPassword; // Base64, in the file, if any
        QString typedPassword;     // entered during the run, if any
    };
    const Start starts[] = {
        {"an older file's password to move", QStringLiteral("unanswered-move"), QStringLiteral("b2xkZXI="), {}},
        {"a password to look up", QStringLiteral("unanswered-lookup"), {}, QStringLiteral("typed-pw")},
    };
    const pid_t daemon = KeyringDaemon();
    ASSERT_GT(daemon, 0);
    QApplication::setQuitOnLastWindowClosed(true);
    app()->QuitOnSignals();
    for (const Start &start : starts) {
        SCOPED_TRACE(start.name);
        app()->Event_Open();
        QString attributes =
            QStringLiteral("SMTPNeedAuth=\"true\" SMTPServer=\"%1\" SMTPUsername=\"%2\"").arg(kServer, start.user);
        if (!start.olderFormPassword.isEmpty()) {
            attributes += QStringLiteral(" SMTPPassword=\"%1\"").arg(start.olderFormPassword);
        }
        WriteFile(PrefsFile(attributes, QString()));
        std::chrono::steady_clock::time_point signalled;
        std::chrono::steady_clock::duration quitTook{};
        int timedOut = -1;
        int skipped = -1;
        {
            const StoppedDaemon stopped(daemon);
            Vapomon *window = OpenWindow();
            EXPECT_EQ(window->keyring.TimedOutRequests(), 1);
            if (!start.typedPassword.isEmpty()) {
                globals::gSMTPServerPassword = start.typedPassword;
            }
            QObject context;
            QObject::connect(qApp, &QCoreApplication::aboutToQuit, &context, [&] {
                quitTook = std::chrono::steady_clock::now() - signalled;
                timedOut = Vapomon::Existing()->keyring.TimedOutRequests();
                skipped = Vapomon::Existing()->keyring.SkippedRequests();
            });
            QTimer::singleShot(0, [&] {
                signalled = std::chrono::steady_clock::now();
                raise(SIGTERM);
            });
            Watchdog watchdog;
            EXPECT_EQ(app()->RunMainWindow(), 0);
            EXPECT_FALSE(watchdog.fired) << "the quit was lost";
        }

        // A second wait of the keyring's 5 s cannot meet this; the close
        // itself takes a small part of it, even under the sanitizers.
        EXPECT_LT(quitTook, std::chrono::seconds(2));
        EXPECT_EQ(timedOut, 1) << "one wait in the run";
        EXPECT_EQ(skipped, 1) << "Save's write is not tried";
        EXPECT_TRUE(FileBytes().contains(("SMTPUsername=\"" + start.user + "\"").toUtf8()));
        EXPECT_FALSE(FileBytes().contains("SMTPPassword"));
        // The request given up on ends once the daemon runs again; this one
        // waits for it, so that the next start finds the keyring idle.
        Stored(kServer, start.user);
    }
    QApplication::setQuitOnLastWindowClosed(false);
}
