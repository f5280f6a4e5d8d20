/*
 * Drives the preferences through a whole cycle: set values on an open window, close it so they are
 * saved, start again and read them from the next window. The tables of member pointers let one
 * loop set a group of fields and a second loop check it by the same index. Settings live partly in
 * the window and partly in globals, so both are set before the restart and checked after it. Other
 * tests compare the saved file byte for byte, begin from a hand-written file, or search the home
 * folder for a password.
 */
#include "PrefsFixture.h"

#include "VapomonVersion.h"

#include <QDirIterator>
#include <QLocale>
#include <QTemporaryDir>

namespace {

// The round trip stores true where the index modulo 3 is not 1, so switches 1, 4, 7 and 10 are
// false and the rest true. Neighbours differ, which exposes a mix-up that setting them all alike
// would hide.
bool Vapomon::*const kSwitches[] = {
    &Vapomon::LogDataToFile,          &Vapomon::LogErrorsToDataFile, &Vapomon::LogErrorsToSyslog,
    &Vapomon::AlarmTempEnabled,       &Vapomon::AlarmRHEnabled,      &Vapomon::AlarmDPEnabled,
    &Vapomon::AlarmErrEnabled,        &Vapomon::AlarmEmailEnabled,   &Vapomon::AlarmLaunchExternalEnabled,
    &Vapomon::AlarmChangeIconEnabled, &Vapomon::AlarmAsErrorEnabled,
};

// Paired by index with kLimitValues, which needs at least as many entries: a limit added here
// needs a value there, or the loops read past its end.
double Vapomon::*const kLimits[] = {
    &Vapomon::TempAlarmHiLimit, &Vapomon::TempAlarmLowLimit, &Vapomon::TempAlarmDevLimit,
    &Vapomon::RHAlarmHiLimit,   &Vapomon::RHAlarmLowLimit,   &Vapomon::RHAlarmDevLimit,
    &Vapomon::DPAlarmHiLimit,   &Vapomon::DPAlarmLowLimit,   &Vapomon::DPAlarmDevLimit,
};

// Values that a fixed count of digits or a comma would spoil.
const double kLimitValues[] = {0.1 + 0.2, -40.0, 1e-7, 123456.789, 0.0, -0.5, 100.0 / 3.0, 37.77777777777778, 5e-324};

// A comma locale for as long as it lives.
class CommaLocale {
  public:
    CommaLocale() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    // Sets the fixed US English default rather than whichever locale was in force before. Being a
    // destructor, it also runs when a failed ASSERT leaves the test early.
    ~CommaLocale() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
};

} // namespace

// Every setting of the window and the module, closed and read by the next
// start's window, in a locale that writes numbers with a comma.
TEST_F(PrefsTest, EverySettingComesBackAtTheNextStart) {
    // Stays alive across both the save and the load, so writing and parsing each run under the
    // comma locale.
    CommaLocale commaLocale;
    QTemporaryDir directory;
    const QString logPath = directory.filePath(QStringLiteral("Keller Log – ä.txt"));
    const QString programPath = directory.filePath(QStringLiteral("on-alarm.sh"));
    // Both files must exist before the restart, because a stored path that leads nowhere raises an
    // alert while the preferences are read, and this test expects none.
    for (const QString &path : {logPath, programPath}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    Vapomon *window = OpenWindow();
    for (size_t i = 0; i < std::size(kSwitches); i++) {
        window->*kSwitches[i] = i % 3 != 1;
    }
    for (size_t i = 0; i < std::size(kLimits); i++) {
        window->*kLimits[i] = kLimitValues[i];
    }
    window->ZOLMName->setText(QStringLiteral("Cellar <1> & \"Wine\" 'Ő'"));
    window->AlarmEmailAddress = QStringLiteral("a&b@example.com, <c@example.net>");
    window->AlarmEmailSubject = QStringLiteral("Alarm: \"%1\" > 3 & < 9 ☃");
    window->LogFileFolderItem = logPath;
    window->AlarmProgramFolderItem = programPath;
    window->SamplingIntervalSelector->setCurrentIndex(7);
    window->TempUnitSelector->setCurrentIndex(1);
    globals::gStartSamplingOnStartup = false;
    globals::gSkipLoggingUnits = true;
    globals::gSMTPServer = QStringLiteral("smtp.example.com");
    globals::gMailSenderAddress = QStringLiteral("Wiñe & Co <cellar@example.com>");

    // The restart releases the old window, so the pointer has to be fetched again before it is
    // used.
    CloseAndStartAgain();
    window = OpenWindow();

    EXPECT_TRUE(AlertMessages().empty());
    for (size_t i = 0; i < std::size(kSwitches); i++) {
        EXPECT_EQ(window->*kSwitches[i], i % 3 != 1) << "switch " << i;
    }
    for (size_t i = 0; i < std::size(kLimits); i++) {
        // Exact equality is intended. EXPECT_DOUBLE_EQ tolerates a few units in the last place and
        // would accept 0.3 for 0.1 + 0.2, which is one unit away.
        EXPECT_EQ(window->*kLimits[i], kLimitValues[i]) << "limit " << i;
    }
    EXPECT_EQ(window->SensorName, QStringLiteral("Cellar <1> & \"Wine\" 'Ő'"));
    EXPECT_EQ(window->ZOLMName->text(), window->SensorName);
    EXPECT_EQ(window->AlarmEmailAddress, QStringLiteral("a&b@example.com, <c@example.net>"));
    EXPECT_EQ(window->AlarmEmailSubject, QStringLiteral("Alarm: \"%1\" > 3 & < 9 ☃"));
    EXPECT_EQ(window->LogFileFolderItem, logPath);
    ASSERT_NE(window->LogFileOutputStream, nullptr);
    EXPECT_TRUE(window->LogFileOutputStream->IsOpen()) << "opened for appending at start";
    EXPECT_EQ(window->AlarmProgramFolderItem, programPath);
    EXPECT_EQ(window->SamplingIntervalSelector->currentIndex(), 7);
    EXPECT_EQ(window->samplingTimer->Period(), 900000);
    EXPECT_FALSE(window->samplingTimer->isActive());
    EXPECT_EQ(window->TempUnitSelector->currentIndex(), 1);
    EXPECT_EQ(window->Unit, QStringLiteral("F"));
    // isVisibleTo asks whether the button would show if the window did, so the answer does not
    // depend on the window being on screen.
    EXPECT_TRUE(window->TempAlarmSetButton->isVisibleTo(window));
    EXPECT_FALSE(globals::gStartSamplingOnStartup);
    EXPECT_TRUE(globals::gSkipLoggingUnits);
    EXPECT_FALSE(globals::gSMTPNeedAuth);
    EXPECT_EQ(globals::gSMTPServer, QStringLiteral("smtp.example.com"));
    EXPECT_EQ(globals::gMailSenderAddress, QStringLiteral("Wiñe & Co <cellar@example.com>"));
    EXPECT_TRUE(globals::gSMTPGoodToGo) << "the mail-readiness rule ran on the loaded settings";
}

// A first run closed at once writes the start values, and only those.
TEST_F(PrefsTest, AFirstRunWritesTheStartValues) {
    // The window has to exist first, since CloseAndStartAgain calls close() on the existing one
    // without a null check.
    OpenWindow();
    CloseAndStartAgain();
    // Compared as whole text, so attribute order and line breaks count too. Settings with no start
    // value, such as the mail server, the sensor name and the alarm limits, must be absent rather
    // than written empty.
    const QString expected =
        QStringLiteral("<?xml version=\"1.0\"?>\n<ROOT>\n<VERSIONS PrefsVersion=\"1.0\" AppVersion=\"%1\" "
                       "DylibVersion=\"%2\"/>\n<Vapomon AutoStart=\"false\" SkipLoggingUnits=\"false\" "
                       "SMTPNeedAuth=\"false\"/>\n<ZOLM UnitAddress=\"0\" TemperatureUnit=\"0\" SamplingInterval=\"4\" "
                       "LogErrorsToDataFile=\"false\" LogErrorsToSyslog=\"false\" LogDataToFile=\"false\" "
                       "AlarmEmailEnabled=\"false\" AlarmTempEnabled=\"false\" AlarmRHEnabled=\"false\" "
                       "AlarmDPEnabled=\"false\" AlarmErrEnabled=\"false\" AlarmLaunchExternalEnabled=\"false\" "
                       "AlarmChangeIconEnabled=\"false\" AlarmAsErrorEnabled=\"false\"/>\n</ROOT>\n")
            .arg(QString::fromLatin1(kVapomonVersion), globals::gDylibVersionString);
    EXPECT_EQ(QString::fromUtf8(FileBytes()), expected);
}

// The stored automatic start begins sampling as the window opens.
TEST_F(PrefsTest, AStoredAutomaticStartBeginsSampling) {
    // The sensor and the file both have to be in place before the window opens, because opening it
    // reads the settings and begins sampling. Interval index 0 differs from the start value 4, so
    // the period of 5000 shows that the file was used.
    Plug();
    WriteFile(PrefsFile(QStringLiteral("AutoStart=\"true\""), QStringLiteral("SamplingInterval=\"0\"")));
    Vapomon *window = OpenWindow();
    EXPECT_EQ(window->StartStop->text(), QStringLiteral("Stop"));
    EXPECT_TRUE(window->samplingTimer->isActive());
    EXPECT_EQ(window->samplingTimer->Period(), 5000);
    window->StartStop->click();
    // The global outlives the window and would make a later test's window start sampling by
    // itself.
    globals::gStartSamplingOnStartup = false;
}

// With no keyring the password lives for this run only: no file under the
// home holds it, and the next start has none.
TEST_F(PrefsTest, WithoutAKeyringThePasswordIsInNoFile) {
    const QString password = QStringLiteral("Pw-kept-nowhere-7781");
    OpenWindow();
    globals::gSMTPNeedAuth = true;
    globals::gSMTPServer = QStringLiteral("smtp.example.com");
    globals::gSMTPServerUsername = QStringLiteral("cellar");
    globals::gSMTPServerPassword = password;
    CloseAndStartAgain();
    OpenWindow();

    EXPECT_TRUE(globals::gSMTPNeedAuth);
    EXPECT_EQ(globals::gSMTPServerUsername, QStringLiteral("cellar"));
    EXPECT_TRUE(globals::gSMTPServerPassword.isEmpty());
    EXPECT_FALSE(globals::gSMTPGoodToGo);
    int files = 0;
    // Hidden files and subfolders are included, so a copy outside the preferences file is found as
    // well. Each file is searched for the password as plain UTF-8 and in Base64.
    for (QDirIterator it(QDir::homePath(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();) {
        QFile file(it.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        const QByteArray bytes = file.readAll();
        files++;
        EXPECT_FALSE(bytes.contains(password.toUtf8())) << file.fileName().toStdString();
        EXPECT_FALSE(bytes.contains(password.toUtf8().toBase64())) << file.fileName().toStdString();
    }
    // Without this count, a walk that found no files would pass with nothing checked.
    EXPECT_GE(files, 1) << "the preferences file was looked at";
}
