#include "PrefsFixture.h"

#include "Keyring.h"
#include "SMTPQueue.h"

namespace {

const QString kServer = QStringLiteral("smtp.example.com");
const QString kUser = QStringLiteral("cellar");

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
