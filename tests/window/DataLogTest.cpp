/*
 * Takes samples from the fixture's sensor and reads back the tab-separated log the window appends
 * to. The fixture gives the window a stream on a file in a fresh temporary directory; Plug then
 * attaches a sensor with scripted answers, Press on StartStop takes the first sample, and a direct
 * call of SamplingTimer_Action takes the next, so no test waits for the timer. Options are set on
 * the window before Start. Rows reads the file through a handle of its own, mostly while the
 * window's stream is still open, so the tests also rely on rows not lingering in a buffer.
 */
#include "SensorExchange.h"
#include "StatusCodes.h"
#include "WindowFixture.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

QStringList Rows(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // A marker rather than an empty list, so that a file that cannot be opened does not look
        // like an empty log.
        return {QStringLiteral("<unreadable>")};
    }
    // "a\nb\n" splits into "a", "b" and an empty piece, and an empty file into one empty piece, so
    // dropping the last piece leaves the finished lines. A last line without its line end would be
    // dropped too and show up as a missing row.
    QStringList rows = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    rows.removeLast(); // after the last line end
    return rows;
}

// "12/31/26 1:22:17 AM UTC": the short date, a blank, the long time.
const QRegularExpression kTimeStamp(QStringLiteral(R"(^\d{1,2}/\d{1,2}/\d{2} \d{1,2}:\d{2}:\d{2} [AP]M \S+)"));

class DataLogTest : public WindowTest {
  protected:
    // The base class comes first, because it provides the window whose path and stream are
    // replaced here.
    void SetUp() override {
        WindowTest::SetUp();
        path = directory.filePath(QStringLiteral("ZOLMLog.txt"));
        window->LogFileFolderItem = path;
        window->LogFileOutputStream = std::make_unique<TextOutputStream>(path, TextOutputStream::Mode::Append);
    }

    void TearDown() override {
        // This is a global, not part of the window: without the reset, a case that skips units
        // would change the rows of later tests in the same process.
        globals::gSkipLoggingUnits = false;
        WindowTest::TearDown();
    }

    // Deleted with its contents when the fixture is destroyed, so no test sees rows of another.
    QTemporaryDir directory;
    QString path;
};

} // namespace

struct DataRowCase {
    const char *name;
    bool skipUnits;
    const char *sensorName;
    const char *fields; // after the time stamp
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// DataRowCase; without it a failing case is printed as raw bytes.
void PrintTo(const DataRowCase &c, std::ostream *out) {
    *out << c.name;
}

class DataRow : public DataLogTest, public testing::WithParamInterface<DataRowCase> {};

// A raw temperature of 6500 is 6500 * 0.01 - 41.1111 = 23.8889, which the row must give as 23.89.
// The time stamp varies from run to run, so it is matched by its form and against the label, and
// the other four fields are compared as one string.
TEST_P(DataRow, CopiesTheScreen) {
    const DataRowCase &c = GetParam();
    window->LogDataToFile = true;
    globals::gSkipLoggingUnits = c.skipUnits;
    window->ZOLMName->setText(QString::fromUtf8(c.sensorName));
    Plug({"--temperature", "6500", "--humidity", "1500"});
    Press(window->StartStop);

    QStringList rows = Rows(path);
    ASSERT_EQ(rows.size(), 1);
    QStringList fields = rows[0].split(QLatin1Char('\t'));
    ASSERT_EQ(fields.size(), 5) << rows[0].toStdString();
    EXPECT_TRUE(kTimeStamp.match(fields[0]).hasMatch()) << fields[0].toStdString();
    EXPECT_EQ(fields[0], window->LastSampled->text());
    EXPECT_EQ(fields.mid(1).join(QLatin1Char('\t')).toStdString(), c.fields);
}

// A hex escape takes in every hex digit after it, so "\x1b" must stay a separate literal from the
// "e" that follows, as must "\x85" from "a". NEL and U+2028 take two and three bytes but are one
// character each, and so become one blank each. The lambda's names become part of the test names:
// they must be unique and without blanks.
INSTANTIATE_TEST_SUITE_P(Rows, DataRow,
                         testing::Values(DataRowCase{"WithUnits", false, "Cellar", "Cellar\t23.89C\t50.3%\t12.93C"},
                                         DataRowCase{"WithoutUnits", true, "Cellar", "Cellar\t23.89\t50.3\t12.93"},
                                         DataRowCase{"EmptySensorName", false, "", "\t23.89C\t50.3%\t12.93C"},
                                         DataRowCase{"NameWithATab", false, "Cel\tlar",
                                                     "Cel lar\t23.89C\t50.3%\t12.93C"},
                                         // ESC, VT, FF, NEL and U+2028 each start a new line somewhere.
                                         DataRowCase{"NameWithControls", false,
                                                     "C\x1b"
                                                     "e\vl\fl\xC2\x85"
                                                     "a\xE2\x80\xA8"
                                                     "r",
                                                     "C e l l a r\t23.89C\t50.3%\t12.93C"}),
                         [](const testing::TestParamInfo<DataRowCase> &info) { return info.param.name; });

TEST_F(DataLogTest, ANameCutByTheFieldsLimitKeepsWholeCharacters) {
    // Outside the basic plane, so it takes two UTF-16 units, a surrogate pair. One unit and 15
    // pairs make 31; the 32nd unit would be half a pair, so the whole last emoji must go.
    const QString grin = QStringLiteral("\U0001F600");
    window->LogDataToFile = true;
    // 33 UTF-16 units: the field's limit of 32 falls inside the last emoji.
    window->ZOLMName->setText(QStringLiteral("a") + grin.repeated(16));
    Plug();
    Press(window->StartStop);

    QStringList rows = Rows(path);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].split(QLatin1Char('\t')).value(1).toStdString(),
              (QStringLiteral("a") + grin.repeated(15)).toStdString());
}

// What the rows would blank is blanked in the field already, pasted or set
// from a stored name, so the preferences file never gets a control character.
TEST_F(DataLogTest, ControlCharactersInTheNameAreBlankedInTheField) {
    // Eight characters, four of them controls: each becomes one blank, so the length stays eight
    // and nothing is trimmed at the end.
    const QString typed = QStringLiteral("X\u0001Y\tZ\u2028W\u007F");
    const QString blanked = QStringLiteral("X Y Z W ");
    window->ZOLMName->clear();
    // Insertion at the cursor and setText below are separate ways into the field, and both must
    // blank.
    window->ZOLMName->insert(typed);
    EXPECT_EQ(window->ZOLMName->text(), blanked);
    window->ZOLMName->setText(QStringLiteral("Cellar\r\n"));
    EXPECT_EQ(window->ZOLMName->text(), QStringLiteral("Cellar  "));

    window->ZOLMName->setText(typed);
    window->LogDataToFile = true;
    Plug();
    Press(window->StartStop);
    EXPECT_EQ(window->SensorName, blanked);
    QStringList rows = Rows(path);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].split(QLatin1Char('\t')).value(1), blanked);
}

TEST_F(DataLogTest, RowsReachTheFileAsTheyAreWritten) {
    window->LogDataToFile = true;
    Plug();
    Press(window->StartStop);
    // The second row is written with the stream still open from the first.
    window->SamplingTimer_Action();
    // Not closed yet: both rows must already be in the file.
    EXPECT_EQ(Rows(path).size(), 2);
}

TEST_F(DataLogTest, AFailedSampleWritesNoDataRowButItsErrorRow) {
    window->LogDataToFile = true;
    window->LogErrorsToDataFile = true;
    // The first sample passes and the second meets the dropped answer, so one data row is followed
    // by one error row. An error row has three fields, the time, the name and the text, against
    // five in a data row.
    Plug({"--drop", "3"});
    Press(window->StartStop);
    window->SamplingTimer_Action();

    QStringList rows = Rows(path);
    ASSERT_EQ(rows.size(), 2);
    QStringList error = rows[1].split(QLatin1Char('\t'));
    ASSERT_EQ(error.size(), 3) << rows[1].toStdString();
    EXPECT_TRUE(kTimeStamp.match(error[0]).hasMatch()) << error[0].toStdString();
    EXPECT_EQ(error[2], QStringLiteral("Read operation timed out"));
}

// An alarm counted as an error overwrites the status, but the reading it
// fired on was good: its row is logged, after the alarm's error row.
TEST_F(DataLogTest, AReadingThatRaisesAnAlarmIsLoggedAfterTheAlarmsRow) {
    window->LogDataToFile = true;
    window->LogErrorsToDataFile = true;
    window->AlarmTempEnabled = true;
    window->AlarmAsErrorEnabled = true;
    // The reading of 23.89 C lies above this limit, so the very first sample raises the alarm.
    window->TempAlarmHiLimit = 20.0;
    window->ZOLMName->setText(QStringLiteral("Cellar"));
    Plug({"--temperature", "6500", "--humidity", "1500"});
    Press(window->StartStop);
    ASSERT_EQ(window->LastSampleStatusResult, ZOLM_ERROR_HI_TEMP);

    QStringList rows = Rows(path);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_TRUE(rows[0].endsWith(QStringLiteral("\tCellar\tHi temperature alarm"))) << rows[0].toStdString();
    EXPECT_TRUE(rows[1].endsWith(QStringLiteral("\tCellar\t23.89C\t50.3%\t12.93C"))) << rows[1].toStdString();
}

TEST_F(DataLogTest, WithoutDataLoggingOnlyErrorRowsArrive) {
    window->LogErrorsToDataFile = true;
    Plug({"--drop", "3"});
    // This first sample is good and leaves no row, since LogDataToFile is off; the one row
    // expected below comes from the second.
    Press(window->StartStop);
    window->SamplingTimer_Action();
    QStringList rows = Rows(path);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_TRUE(rows[0].endsWith(QStringLiteral("\tRead operation timed out")));
}

// The unplug stops sampling inside the exchange's wait; the failure the
// exchange then returns is still reported, and so gets its row too.
TEST_F(DataLogTest, AnUnplugDuringAnExchangeLogsBothItsErrors) {
    window->LogDataToFile = true;
    window->LogErrorsToDataFile = true;
    // The first sample gets its answers at once; the delayed third answer keeps the second sample
    // waiting long enough for the unplug to happen inside it.
    Plug({"--delay", "0,0,1500"});
    Press(window->StartStop);
    bool unpluggedInTheExchange = false;
    // A zero timer fires when events are next processed, which here is during the exchange's own
    // wait. The flag records that, and the assertion on it stops the test if the unplug came at
    // another time.
    QTimer::singleShot(0, [this, &unpluggedInTheExchange] {
        unpluggedInTheExchange = SensorExchange::InProgress();
        sensor->unplug();
    });
    window->SamplingTimer_Action();
    ASSERT_TRUE(unpluggedInTheExchange);

    QStringList rows = Rows(path);
    ASSERT_EQ(rows.size(), 3) << rows.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(rows[1].endsWith(QStringLiteral("\tZOLM device not found"))) << rows[1].toStdString();
    // Which of the two errors comes back depends on the step the unplug interrupts.
    EXPECT_TRUE(rows[2].endsWith(QStringLiteral("\tWrite operation failed")) ||
                rows[2].endsWith(QStringLiteral("\tRead operation timed out")))
        << rows[2].toStdString();
    EXPECT_FALSE(window->LogFileOutputStream->IsOpen()) << "closed once the exchange is over";
}

TEST_F(DataLogTest, StopClosesTheFileAndTheNextStartAppendsToIt) {
    window->LogDataToFile = true;
    Plug();
    Press(window->StartStop);
    Press(window->StartStop);
    EXPECT_FALSE(window->LogFileOutputStream->IsOpen());

    Press(window->StartStop);
    EXPECT_TRUE(window->LogFileOutputStream->IsOpen());
    // One row from each start: reopening must append, since truncating would leave one.
    EXPECT_EQ(Rows(path).size(), 2);
}

TEST_F(DataLogTest, ClosingTheWindowClosesTheStream) {
    Plug();
    window->close();
    EXPECT_FALSE(window->LogFileOutputStream->IsOpen());
}
