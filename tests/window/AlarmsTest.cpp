// The alarm tests after each sample, and their steps: the error count, the
// icon, the e-mails (to a real SMTP server) and the launch of a real program.
#include "DockTile.h"
#include "Pictures.h"
#include "SMTPQueue.h"
#include "SmtpTestServer.h"
#include "StatusCodes.h"
#include "WindowFixture.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>

namespace {

class AlarmsTest : public WindowTest {
  protected:
    void SetReadings(double tempC, double rh, double dewPtC) {
        window->TempC = tempC;
        window->TempF = tempC * 1.8 + 32;
        window->RH = rh;
        window->DewPtC = dewPtC;
        window->DewPtF = dewPtC * 1.8 + 32;
    }

    void AllGroupsOn() { window->AlarmTempEnabled = window->AlarmRHEnabled = window->AlarmDPEnabled = true; }
};

QImage Image(const QPixmap &pixmap) {
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage ShownIcon() {
    return Image(QApplication::windowIcon().pixmap(vapomonIcon().size()));
}

// The normal icon with pictures drawn over it in this order.
QImage IconWith(std::initializer_list<const QPixmap *> pictures) {
    QPixmap canvas = vapomonIcon().copy();
    QPainter painter(&canvas);
    for (const QPixmap *picture : pictures) {
        painter.drawPixmap(0, 0, *picture);
    }
    painter.end();
    return Image(canvas);
}

} // namespace

TEST_F(AlarmsTest, SeveralAlarmsLeaveTheLastCodeAndCountEach) {
    AllGroupsOn();
    window->AlarmAsErrorEnabled = true;
    window->TempAlarmLowLimit = 21.0;
    window->DPAlarmHiLimit = 8.5;
    window->RHAlarmHiLimit = 50.0; // equal: no alarm
    SetReadings(20.0, 50.0, 9.0);
    window->LastSampleStatusResult = ZOLM_SUCCESS;
    window->SampleErrorCount = 3;

    window->HandleAlarms();
    EXPECT_EQ(window->LastSampleStatusResult, ZOLM_ERROR_HI_DP);
    EXPECT_EQ(window->SampleErrorCount, 5);
    EXPECT_TRUE(window->AlarmActive);

    // Nothing holds any more: the flag falls, the sample's own status stays.
    SetReadings(22.0, 40.0, 8.0);
    window->LastSampleStatusResult = ZOLM_SUCCESS;
    window->HandleAlarms();
    EXPECT_EQ(window->LastSampleStatusResult, ZOLM_SUCCESS);
    EXPECT_EQ(window->SampleErrorCount, 5);
    EXPECT_FALSE(window->AlarmActive);
}

TEST_F(AlarmsTest, AlarmsNotCountedAsErrorsLeaveTheStatus) {
    AllGroupsOn();
    window->TempAlarmHiLimit = 19.0;
    SetReadings(20.0, 50.0, 9.0);
    window->LastSampleStatusResult = ZOLM_SUCCESS;
    window->HandleAlarms();
    EXPECT_TRUE(window->AlarmActive);
    EXPECT_EQ(window->LastSampleStatusResult, ZOLM_SUCCESS);
    EXPECT_EQ(window->SampleErrorCount, 0);
}

TEST_F(AlarmsTest, AGroupSwitchedOffIsNotTested) {
    window->AlarmTempEnabled = window->AlarmDPEnabled = true;
    window->AlarmAsErrorEnabled = true;
    window->RHAlarmHiLimit = 10.0;
    SetReadings(20.0, 50.0, 9.0);
    window->HandleAlarms();
    EXPECT_FALSE(window->AlarmActive);
    EXPECT_EQ(window->SampleErrorCount, 0);
}

// Before the first good sample the readings hold nothing to compare: a low
// limit must not fire on every tick while the sensor does not answer.
TEST_F(AlarmsTest, NoAlarmBeforeTheFirstGoodSample) {
    AllGroupsOn();
    window->AlarmAsErrorEnabled = true;
    window->TempAlarmLowLimit = 0.0;
    window->RHAlarmLowLimit = 0.0;
    window->DPAlarmLowLimit = 0.0;
    Plug({"--drop", "1"});
    Press(window->StartStop);
    EXPECT_EQ(window->LastSampleStatusResult, ZOLM_ERROR_READTIMEOUT);
    EXPECT_EQ(window->SampleErrorCount, 1);
    EXPECT_FALSE(window->AlarmActive);
}

// Start runs the tests between the display and the report: the alarm's code
// is what the status line shows.
TEST_F(AlarmsTest, AnAlarmOfTheFirstSampleIsReported) {
    window->AlarmTempEnabled = true;
    window->AlarmAsErrorEnabled = true;
    window->TempAlarmHiLimit = 20.0;
    Plug({"--temperature", "6500", "--humidity", "1500"}); // 23.89 °C
    Press(window->StartStop);
    EXPECT_EQ(window->LastSampleStatusResult, ZOLM_ERROR_HI_TEMP);
    EXPECT_EQ(window->SampleStatus->text(), QStringLiteral("Hi temperature alarm"));
    EXPECT_TRUE(IsRed(window->SampleStatus));
    EXPECT_EQ(window->ErrorCount->text(), QStringLiteral("1"));
    EXPECT_TRUE(window->AlarmActive);
}

TEST_F(AlarmsTest, TheIconStartsFreshOnEveryEvaluation) {
    AllGroupsOn();
    window->AlarmChangeIconEnabled = true;
    window->TempAlarmLowLimit = 21.0;
    window->TempAlarmDevLimit = 2.0;
    window->LastTempC = 25.0;
    SetReadings(20.0, 50.0, 9.0);

    window->HandleAlarms();
    EXPECT_EQ(ShownIcon(), IconWith({&alarmiconlow(), &alarmicon()})) << "the deviation mark lies on top";

    window->TempAlarmLowLimit = window->TempAlarmDevLimit = kUnsetValue;
    window->TempAlarmHiLimit = 19.0;
    window->HandleAlarms();
    EXPECT_EQ(ShownIcon(), IconWith({&alarmiconhigh()})) << "the marks of the evaluation before are gone";

    window->AlarmChangeIconEnabled = false;
    window->HandleAlarms();
    EXPECT_EQ(ShownIcon(), IconWith({}));
    EXPECT_NE(IconWith({}), IconWith({&alarmiconhigh()}));
}

// A deviation limit is a number of Celsius degrees whatever the unit shown:
// a change of 1 °C is 1.8 °F, within a limit of 1.5 only when counted in °C.
TEST_F(AlarmsTest, ADeviationIsCountedInCelsiusDegreesInTheFahrenheitView) {
    window->TempUnitSelector->setCurrentIndex(1);
    ASSERT_EQ(window->Unit, QStringLiteral("F"));
    window->AlarmTempEnabled = window->AlarmDPEnabled = true;
    window->AlarmAsErrorEnabled = true;
    window->TempAlarmDevLimit = window->DPAlarmDevLimit = 1.5;
    const struct {
        double changeC;
        bool alarm;
    } cases[] = {{1.0, false}, {-1.0, false}, {2.0, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.changeC);
        window->LastTempC = 20.0;
        window->LastTempF = 68.0;
        window->LastDewPtC = 9.0;
        window->LastDewPtF = 48.2;
        SetReadings(20.0 + c.changeC, 50.0, 9.0 + c.changeC);
        window->LastSampleStatusResult = ZOLM_SUCCESS;
        window->HandleAlarms();
        EXPECT_EQ(window->AlarmActive, c.alarm);
        EXPECT_EQ(window->LastSampleStatusResult, c.alarm ? int32_t{ZOLM_ERROR_DEV_DP} : int32_t{ZOLM_SUCCESS});
    }
}

TEST_F(AlarmsTest, EachAlarmMailsInTableOrderOnOneSendRequest) {
    SmtpTestServer server;
    UseMailServer(server.port());
    AllGroupsOn();
    window->AlarmEmailEnabled = true;
    window->AlarmEmailAddress = QStringLiteral("ops@example.org, night@example.org");
    window->AlarmEmailSubject = QStringLiteral("Cellar");
    window->TempAlarmLowLimit = 21.0;
    window->DPAlarmHiLimit = 8.5;
    SetReadings(20.0, 50.0, 9.0);

    window->HandleAlarms();
    ASSERT_TRUE(RunUntil([&server] { return server.messages().size() >= 2; }, 10000));
    const std::vector<SmtpTestServer::Message> messages = server.messages();
    ASSERT_EQ(messages.size(), 2u);
    const std::vector<std::string> recipients{"ops@example.org", "night@example.org"};
    EXPECT_EQ(messages[0].to, recipients);
    EXPECT_NE(messages[0].data.find("Subject: [Vapomon Low Temperature Alarm] Cellar"), std::string::npos);
    EXPECT_NE(messages[0].data.find("Low Temperature Alarm Setpoint = 21 deg C\r\n"), std::string::npos);
    EXPECT_NE(messages[1].data.find("Subject: [Vapomon High Dew Point Alarm] Cellar"), std::string::npos);
    EXPECT_EQ(server.connections(), 1);
}

// The send request comes on every evaluation, so mail queued before by
// anyone goes out even when no alarm fires.
TEST_F(AlarmsTest, AnEvaluationWithoutAlarmsStillAsksToSend) {
    SmtpTestServer server;
    UseMailServer(server.port());
    EmailMessage waiting;
    waiting.AddRecipient(QStringLiteral("ops@example.org"));
    waiting.Subject = QStringLiteral("Waiting");
    globals::gQueueEmailMessage(waiting);

    window->HandleAlarms();
    EXPECT_TRUE(RunUntil([&server] { return !server.messages().empty(); }, 10000));
}

namespace {

// A program that notes, in a marker file, the folder it runs in and how
// many arguments it got, one line per launch.
class LaunchTest : public AlarmsTest {
  protected:
    void SetUp() override {
        AlarmsTest::SetUp();
        ASSERT_TRUE(directory.isValid());
        marker = directory.filePath(QStringLiteral("marker"));
        program = directory.filePath(QStringLiteral("alarm-program"));
        WriteProgram(program, QFile::ExeOwner);
        window->AlarmTempEnabled = true;
        window->AlarmLaunchExternalEnabled = true;
        window->AlarmChangeIconEnabled = true;
        window->TempAlarmLowLimit = 21.0;
        SetReadings(20.0, 50.0, 9.0);
    }

    // The program writes line, by default the folder it runs in and how many
    // arguments it got.
    void WriteProgram(const QString &path, QFile::Permissions extra,
                      const QString &line = QStringLiteral("$(pwd) $#")) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("#!/bin/sh\necho \"%1\" >> '%2'\n").arg(line, marker).toUtf8());
        file.close();
        ASSERT_TRUE(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | extra));
    }

    QStringList MarkerLines() const {
        QFile file(marker);
        if (!file.open(QIODevice::ReadOnly)) {
            return {};
        }
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    QTemporaryDir directory;
    QString marker;
    QString program;
};

} // namespace

TEST_F(LaunchTest, EachAlarmLaunchesTheProgramInTheHomeFolder) {
    window->AlarmProgramFolderItem = program;
    window->TempAlarmDevLimit = 2.0;
    window->LastTempC = 25.0;
    window->HandleAlarms();
    ASSERT_TRUE(RunUntil([this] { return MarkerLines().size() == 2; }));
    const QString expected = QDir::homePath() + QStringLiteral(" 0");
    EXPECT_EQ(MarkerLines(), QStringList({expected, expected}));
}

// The path goes to the program as it is, never through a shell: a shell
// would split it at the blanks and run the command substitution in it.
TEST_F(LaunchTest, APathWithBlanksQuotesAndACommandIsRunAsItIs) {
    const QString pwned = QDir::home().filePath(QStringLiteral("pwned"));
    QFile::remove(pwned);
    const QString path = directory.filePath(QStringLiteral("my \"alarm\" $(touch pwned) 'prog'"));
    WriteProgram(path, QFile::ExeOwner);
    window->AlarmProgramFolderItem = path;
    window->HandleAlarms();
    ASSERT_TRUE(RunUntil([this, &pwned] { return !MarkerLines().isEmpty() || QFile::exists(pwned); }));
    EXPECT_FALSE(QFile::exists(pwned)) << "a shell ran the command in the path";
    EXPECT_EQ(MarkerLines(), QStringList{QDir::homePath() + QStringLiteral(" 0")});
}

struct UnlaunchableCase {
    const char *name;
    const char *program; // in the test's folder; "" for the folder itself
    bool relative;
};

void PrintTo(const UnlaunchableCase &c, std::ostream *out) {
    *out << c.name;
}

class Unlaunchable : public LaunchTest, public testing::WithParamInterface<UnlaunchableCase> {};

// Nothing is launched and nothing said; the alarm's other steps still run.
TEST_P(Unlaunchable, IsSkippedAndTheOtherStepsRun) {
    const UnlaunchableCase &c = GetParam();
    const QString path = directory.filePath(QString::fromUtf8(c.program));
    WriteProgram(directory.filePath(QStringLiteral("not-executable")), {});
    // A bare name, found from the current folder, would be run from PATH.
    const QByteArray searchPath = qgetenv("PATH");
    const QString current = QDir::currentPath();
    qputenv("PATH", directory.path().toUtf8() + ":" + searchPath);
    QDir::setCurrent(directory.path());
    window->AlarmProgramFolderItem = c.relative ? QString::fromUtf8(c.program) : path;

    window->HandleAlarms();
    EXPECT_TRUE(window->AlarmActive);
    EXPECT_EQ(ShownIcon(), IconWith({&alarmiconlow()}));
    EXPECT_TRUE(alerts.empty());

    // A program launched after it, whose line comes once it has run: a
    // launch of the first, which would have started before, wrote before it.
    const QString after = directory.filePath(QStringLiteral("launched-after"));
    WriteProgram(after, QFile::ExeOwner, QStringLiteral("after"));
    window->AlarmProgramFolderItem = after;
    window->HandleAlarms();
    qputenv("PATH", searchPath);
    QDir::setCurrent(current);
    ASSERT_TRUE(RunUntil([this] { return MarkerLines().contains(QStringLiteral("after")); }));
    EXPECT_EQ(MarkerLines(), QStringList{QStringLiteral("after")});
}

INSTANTIATE_TEST_SUITE_P(Programs, Unlaunchable,
                         testing::Values(UnlaunchableCase{"Missing", "gone", false},
                                         UnlaunchableCase{"NotExecutable", "not-executable", false},
                                         UnlaunchableCase{"AFolder", "", false},
                                         UnlaunchableCase{"ARelativePath", "alarm-program", true}));
