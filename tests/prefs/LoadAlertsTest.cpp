#include "PrefsFixture.h"

#include "PreferencesAlerts.h"
#include "PreferencesReader.h"

#include <QTemporaryDir>

namespace {

// The file as the program writes it, or one it does not read: not XML, or
// made longer than the reader's bound by a comment after it.
enum class Form { Written, NotXml, TooLarge };

// A file of the program's own form: a regular file for the log and one for
// the program, which a case may replace by a broken reference.
struct AlertCase {
    const char *name;
    QString logFile;     // empty: the good one
    QString programFile; // empty: the good one
    Form form;
    std::vector<const char *> alerts;
    bool logOn; // both data-file switches, after the checks
    bool launchOn;
};

void PrintTo(const AlertCase &test, std::ostream *out) {
    *out << test.name;
}

const QString kGone = QStringLiteral("/nonexistent-folder/gone.txt");
// A regular file that access() calls writable for root, but that no one can open for writing.
const QString kUnopenable = QStringLiteral("/sys/kernel/notes");

} // namespace

class LoadAlerts : public PrefsTest, public testing::WithParamInterface<AlertCase> {};

TEST_P(LoadAlerts, SayWhatIsWrongAndTurnItsSwitchesOff) {
    const AlertCase &test = GetParam();
    QTemporaryDir directory;
    const QString logPath = directory.filePath(QStringLiteral("ZOLMLog.txt"));
    const QString programPath = directory.filePath(QStringLiteral("on-alarm"));
    for (const QString &path : {logPath, programPath}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const QString zolm =
        QStringLiteral("SamplingInterval=\"2\" LogErrorsToDataFile=\"true\" LogErrorsToSyslog=\"true\" "
                       "LogDataToFile=\"true\" AlarmLaunchExternalEnabled=\"true\" AlarmProgramFolderItem=\"%1\" "
                       "LogFileFolderItem=\"%2\"")
            .arg(Reference(test.programFile.isEmpty() ? programPath : test.programFile),
                 Reference(test.logFile.isEmpty() ? logPath : test.logFile));
    QByteArray stored = PrefsFile(QStringLiteral("SMTPServer=\"smtp.example.com\""), zolm);
    if (test.form == Form::NotXml) {
        stored = "<ROOT><ZOLM";
    } else if (test.form == Form::TooLarge) {
        stored += "<!--" + QByteArray(kPreferencesFileSizeBound, 'x') + "-->";
    }
    const bool read = test.form == Form::Written;
    WriteFile(stored);

    Vapomon *window = OpenWindow();

    std::vector<QString> expected;
    for (const char *alert : test.alerts) {
        expected.push_back(QString::fromUtf8(alert));
    }
    EXPECT_EQ(AlertMessages(), expected);
    EXPECT_EQ(window->LogDataToFile, test.logOn);
    EXPECT_EQ(window->LogErrorsToDataFile, test.logOn);
    EXPECT_EQ(window->LogFileFolderItem.isEmpty(), !test.logOn);
    EXPECT_EQ(window->LogFileOutputStream != nullptr, test.logOn);
    EXPECT_EQ(window->AlarmLaunchExternalEnabled, test.launchOn);
    EXPECT_EQ(window->AlarmProgramFolderItem.isEmpty(), !test.launchOn);
    EXPECT_EQ(window->LogErrorsToSyslog, read) << "never changed by the checks";
    EXPECT_EQ(window->SamplingIntervalSelector->currentIndex(), read ? 2 : 4);
    EXPECT_EQ(globals::gSMTPGoodToGo, read);
    for (const AlertWindow::Answered &alert : alerts) {
        EXPECT_EQ(alert.parent, window);
    }
    EXPECT_EQ(FileBytes(), stored) << "left as it was until the next save";
}

INSTANTIATE_TEST_SUITE_P(
    Prefs, LoadAlerts,
    testing::Values(
        AlertCase{"AllGood", {}, {}, Form::Written, {}, true, true},
        AlertCase{"NotXml", {}, {}, Form::NotXml, {kPreferencesNotReadAlert}, false, false},
        AlertCase{"TooLarge", {}, {}, Form::TooLarge, {kPreferencesNotReadAlert}, false, false},
        AlertCase{"LogFileGone", kGone, {}, Form::Written, {kLogFileMissingAlert}, false, true},
        AlertCase{"LogFileAFolder", QStringLiteral("/tmp"), {}, Form::Written, {kLogFileMissingAlert}, false, true},
        AlertCase{"LogFileCannotBeOpened", kUnopenable, {}, Form::Written, {kLogFileNotWritableAlert}, false, true},
        AlertCase{"ProgramGone", {}, kGone, Form::Written, {kAlarmProgramMissingAlert}, true, false},
        AlertCase{
            "BothGone", kGone, kGone, Form::Written, {kLogFileMissingAlert, kAlarmProgramMissingAlert}, false, false}),
    [](const testing::TestParamInfo<AlertCase> &info) { return std::string(info.param.name); });

// A row outside a list keeps the list's selection, and a limit that is no
// finite number stays unset; no alert for either.
TEST_F(PrefsTest, RowsOutsideTheListsAndLimitsThatAreNoNumbersChangeNothing) {
    WriteFile(
        PrefsFile(QString(), QStringLiteral("SamplingInterval=\"12\" TemperatureUnit=\"-1\" "
                                            "TempAlarmHiLimit=\"nan\" RHAlarmLowLimit=\"inf\" DPAlarmDevLimit=\"x\"")));
    Vapomon *window = OpenWindow();
    EXPECT_TRUE(AlertMessages().empty());
    EXPECT_EQ(window->SamplingIntervalSelector->currentIndex(), 4);
    EXPECT_EQ(window->samplingTimer->Period(), 60000);
    EXPECT_EQ(window->TempUnitSelector->currentIndex(), 0);
    EXPECT_EQ(window->TempAlarmHiLimit, kUnsetValue);
    EXPECT_EQ(window->RHAlarmLowLimit, kUnsetValue);
    EXPECT_EQ(window->DPAlarmDevLimit, kUnsetValue);
}
