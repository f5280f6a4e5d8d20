/*
 * Drives the main window's sampling through its button, its timer and an emulated sensor, then
 * checks status, counters, locked settings, alerts and the data log. Plug() gives the emulator the
 * options that shape its replies, Press() starts or stops, and the next sample comes from the
 * timer or from a direct call of SamplingTimer_Action(). Tests that interrupt an exchange set a
 * single-shot timer first and then start the exchange, which runs events while it waits for a
 * reply. The parametrized suite at the end repeats one such interruption for two ways of leaving
 * and two outcomes.
 */
#include "MenuBar1.h"
#include "WindowFixture.h"

#include <QAction>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

const QString kCannotStart =
    QStringLiteral("Sampling could not be started. Please check connection to ZOLM device and try again.");
const QString kDisconnected = QStringLiteral("This ZOLM device has been disconnected. Sampling has been stopped.");

} // namespace

// Nothing is plugged in, so the open itself fails; that counts as one error although no sample was
// ever asked for.
TEST_F(WindowTest, StartWithNoSensorReportsAndStaysStopped) {
    Press(window->StartStop);
    EXPECT_EQ(window->SampleStatus->text(), QStringLiteral("ZOLM device not found"));
    EXPECT_TRUE(IsRed(window->SampleStatus));
    EXPECT_EQ(window->ErrorCount->text(), QStringLiteral("1"));
    EXPECT_TRUE(IsRed(window->ErrorCount));
    // Comparing the whole list also checks that there was exactly one alert.
    EXPECT_EQ(AlertMessages(), std::vector<QString>{kCannotStart});
    // Over the window it speaks about, not in the middle of the screen.
    EXPECT_EQ(alerts.front().parent, window);
    EXPECT_EQ(window->StartStop->text(), QStringLiteral("Start"));
    EXPECT_EQ(window->samplingTimer->Mode(), SamplingTimer::kModeOff);
    // A failed start does not lock the settings away.
    EXPECT_TRUE(window->Logging->isEnabled());
    EXPECT_TRUE(window->Alarms->isEnabled());
    EXPECT_TRUE(MenuBar1::Shared()->FilePreferences->isEnabled());
    EXPECT_TRUE(window->ZOLMName->isEnabled());
}

// The results are read right after Press() without a wait, so the first sample has to be complete
// when the click returns.
TEST_F(WindowTest, StartTakesTheFirstSampleAtOnceAndLocksTheSettings) {
    Plug();
    window->ZOLMName->setText(QStringLiteral("Cellar"));
    Press(window->StartStop);
    EXPECT_EQ(window->StartStop->text(), QStringLiteral("Stop"));
    EXPECT_EQ(window->LastSampleStatusResult, ZOLM_SUCCESS);
    EXPECT_EQ(window->SampleStatus->text(), QStringLiteral("OK"));
    EXPECT_TRUE(IsGreen(window->SampleStatus));
    EXPECT_EQ(window->ErrorCount->text(), QStringLiteral("0"));
    EXPECT_TRUE(IsGreen(window->ErrorCount));
    EXPECT_EQ(window->SensorName, QStringLiteral("Cellar"));
    EXPECT_EQ(window->samplingTimer->Mode(), SamplingTimer::kModeMultiple);
    // The list was not touched, so this is its start value: one minute, 60 * 1000 ms.
    EXPECT_EQ(window->samplingTimer->Period(), 60000);
    EXPECT_TRUE(window->ZOLMName->isReadOnly());
    EXPECT_FALSE(window->ZOLMName->isEnabled());
    EXPECT_FALSE(window->Logging->isEnabled());
    EXPECT_FALSE(window->Alarms->isEnabled());
    EXPECT_FALSE(MenuBar1::Shared()->FilePreferences->isEnabled());

    Press(window->StartStop);
    EXPECT_EQ(window->StartStop->text(), QStringLiteral("Start"));
    EXPECT_EQ(window->samplingTimer->Mode(), SamplingTimer::kModeOff);
    // A null event source means the connection is released. With no exchange under way, the stop
    // does this before the click returns.
    EXPECT_EQ(globals::gZOLMHandle->eventSource, nullptr);
    EXPECT_TRUE(window->Logging->isEnabled());
    EXPECT_TRUE(MenuBar1::Shared()->FilePreferences->isEnabled());
    EXPECT_FALSE(window->ZOLMName->isReadOnly());
    EXPECT_TRUE(AlertMessages().empty());
}

TEST_F(WindowTest, TheTimerTicksAtThePeriodChosenInTheList) {
    constexpr int kFiveSecondsRow = 0;
    constexpr int kSpeedUp = 10; // five seconds pass in half a second
    window->samplingTimer->RunFaster(kSpeedUp);
    window->SamplingIntervalSelector->setCurrentIndex(kFiveSecondsRow);
    // The first sample reads 6500 and the second 6600, so a change of TempC shows that the second
    // one has arrived.
    Plug({"--temperature", "6500,6600"});
    // Started before the press, so it can only overstate the time since the timer began; a slow
    // first sample cannot break the lower bound of 500 ms.
    QElapsedTimer sinceStart;
    sinceStart.start();
    Press(window->StartStop);
    const double firstTempC = window->TempC;
    EXPECT_EQ(window->samplingTimer->Period(), 5000);
    // Period() keeps the chosen 5000 ms, while the real interval is divided by the speed-up: 5000
    // / 10 = 500 ms.
    EXPECT_EQ(window->samplingTimer->interval(), 5000 / kSpeedUp);
    EXPECT_TRUE(window->samplingTimer->isActive());

    // Made after the start, so it counts the ticks that follow the first sample. The wait ends at
    // the first changed reading, hence one tick.
    QSignalSpy ticks(window->samplingTimer, &QTimer::timeout);
    ASSERT_TRUE(RunUntil([this, firstTempC] { return window->TempC != firstTempC; }, 10000));
    EXPECT_EQ(ticks.count(), 1) << "the second sample came from the timer";
    EXPECT_GE(sinceStart.elapsed(), 5000 / kSpeedUp) << "no earlier than one period after the start";
    EXPECT_EQ(window->LastSampleStatusResult, ZOLM_SUCCESS);
}

// The sensor opens but never answers command 1. Unlike a failed open, this leaves sampling on: the
// error is counted, the timer runs and no alert appears.
TEST_F(WindowTest, AFailedFirstSampleIsAStart) {
    Plug({"--drop", "1"});
    Press(window->StartStop);
    EXPECT_EQ(window->StartStop->text(), QStringLiteral("Stop"));
    EXPECT_EQ(window->SampleStatus->text(), QStringLiteral("Read operation timed out"));
    EXPECT_EQ(window->SampleErrorCount, 1);
    EXPECT_EQ(window->samplingTimer->Mode(), SamplingTimer::kModeMultiple);
    EXPECT_TRUE(AlertMessages().empty());
}

TEST_F(WindowTest, IntervalChangesSetThePeriodRunningOrNot) {
    window->SamplingIntervalSelector->setCurrentIndex(0);
    EXPECT_EQ(window->samplingTimer->Period(), 5000);
    EXPECT_EQ(window->samplingTimer->Mode(), SamplingTimer::kModeOff);

    Plug();
    Press(window->StartStop);
    EXPECT_EQ(window->samplingTimer->Period(), 5000);
    window->SamplingIntervalSelector->setCurrentIndex(11);
    // The last row used here is twelve hours: 12 * 3600 * 1000 = 43200000 ms. The change applies
    // to the running timer without a restart.
    EXPECT_EQ(window->samplingTimer->Period(), 43200000);
    EXPECT_EQ(window->samplingTimer->Mode(), SamplingTimer::kModeMultiple);
}

TEST_F(WindowTest, UnpluggingBetweenTicksStopsWithOneAlert) {
    Plug();
    Press(window->StartStop);
    sensor->unplug();
    // The wait is at most 5 s and the period 60 s, so it is the removal notice and not a failed
    // tick that stops the sampling.
    ASSERT_TRUE(RunUntil([this] { return !AlertMessages().empty(); }));
    EXPECT_EQ(AlertMessages(), std::vector<QString>{kDisconnected});
    EXPECT_EQ(alerts.front().parent, window);
    EXPECT_EQ(window->LastSampleStatusResult, ZOLM_ERROR_ZOLMNOTFOUND);
    EXPECT_EQ(window->SampleStatus->text(), QStringLiteral("ZOLM device not found"));
    EXPECT_EQ(window->SampleErrorCount, 1);
    EXPECT_EQ(window->StartStop->text(), QStringLiteral("Start"));
    EXPECT_EQ(window->samplingTimer->Mode(), SamplingTimer::kModeOff);
    EXPECT_TRUE(window->Logging->isEnabled());
    EXPECT_TRUE(window->needsCleanupLater);
    // The stop runs within the removal notice, so it leaves the connection in place and only marks
    // it with needsCleanupLater.
    EXPECT_NE(globals::gZOLMHandle->eventSource, nullptr) << "released inside the removal";

    // The next start releases the old connection first, then opens the new sensor.
    sensor->waitForExit();
    // Plug() starts the new emulator on the same socket path before it drops the old object, which
    // is why the old process has to be gone by now.
    Plug();
    Press(window->StartStop);
    EXPECT_FALSE(window->needsCleanupLater);
    EXPECT_EQ(window->StartStop->text(), QStringLiteral("Stop"));
    EXPECT_EQ(window->LastSampleStatusResult, ZOLM_SUCCESS);
}

TEST_F(WindowTest, UnpluggingDuringAnExchangeCountsTwice) {
    // A sample takes two replies, temperature and then humidity. The first sample uses up the two
    // zeros, and the second one's temperature reply is held for 1500 ms, so an event at 300 ms
    // falls inside that wait.
    Plug({"--delay", "0,0,1500"});
    Press(window->StartStop);
    QTimer::singleShot(300, [this] { sensor->unplug(); });
    window->SamplingTimer_Action();
    EXPECT_EQ(AlertMessages(), std::vector<QString>{kDisconnected});
    // Which error it is depends on what the exchange was doing when the sensor went away, so both
    // are accepted.
    EXPECT_TRUE(window->LastSampleStatusResult == ZOLM_ERROR_READTIMEOUT ||
                window->LastSampleStatusResult == ZOLM_ERROR_WRITEFAILED)
        << window->LastSampleStatusResult;
    // One for the removal notice and one for the exchange that failed with it.
    EXPECT_EQ(window->SampleErrorCount, 2);
    EXPECT_EQ(window->StartStop->text(), QStringLiteral("Start"));
    EXPECT_EQ(window->samplingTimer->Mode(), SamplingTimer::kModeOff);
}

TEST_F(WindowTest, UnpluggingDuringTheFirstSampleLeavesItUnplugged) {
    // Here the very first reply is late, so the unplugging comes while the click on Start is still
    // being handled. The rest of the start must not then switch the button to Stop or turn the
    // timer on.
    Plug({"--delay", "1500"});
    QTimer::singleShot(300, [this] { sensor->unplug(); });
    Press(window->StartStop);
    EXPECT_EQ(AlertMessages(), std::vector<QString>{kDisconnected});
    EXPECT_EQ(window->StartStop->text(), QStringLiteral("Start"));
    EXPECT_EQ(window->samplingTimer->Mode(), SamplingTimer::kModeOff);
    EXPECT_FALSE(window->ZOLMName->isReadOnly());
    EXPECT_TRUE(window->ZOLMName->isEnabled());
    EXPECT_TRUE(window->needsCleanupLater);
    EXPECT_EQ(window->SampleErrorCount, 2);
}

TEST_F(WindowTest, StopDuringAnExchangeReleasesWhenItEnds) {
    Plug({"--delay", "0,0,1500"});
    Press(window->StartStop);
    // Starts with the value that fails the test, so a callback that never ran cannot pass
    // unnoticed.
    bool releasedDuringTheExchange = true;
    QTimer::singleShot(300, [this, &releasedDuringTheExchange] {
        Press(window->StartStop);
        releasedDuringTheExchange = globals::gZOLMHandle->eventSource == nullptr;
        // A second press while the exchange still waits must not open over it.
        Press(window->StartStop);
    });
    // Returns only when the exchange is over, by which time the release that the stop put off has
    // to be done.
    window->SamplingTimer_Action();
    EXPECT_FALSE(releasedDuringTheExchange);
    EXPECT_EQ(window->StartStop->text(), QStringLiteral("Start"));
    EXPECT_EQ(window->samplingTimer->Mode(), SamplingTimer::kModeOff);
    EXPECT_EQ(globals::gZOLMHandle->eventSource, nullptr);

    // The same emulator is still running, so a start that works here shows that the connection was
    // given back properly.
    Press(window->StartStop);
    EXPECT_EQ(window->StartStop->text(), QStringLiteral("Stop"));
}

TEST_F(WindowTest, ClosingDuringAnExchangeWaitsForItsEnd) {
    Plug({"--delay", "0,0,1500"});
    Press(window->StartStop);
    bool closedDuringTheExchange = true;
    QTimer::singleShot(300, [this, &closedDuringTheExchange] {
        // The close is put off while the exchange runs: the window is still visible right after
        // this call and hidden once the action has returned.
        window->close();
        closedDuringTheExchange = !window->isVisible();
    });
    window->SamplingTimer_Action();
    EXPECT_FALSE(closedDuringTheExchange);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(WindowTest, TheRemovalNoticeMakesNoWindow) {
    // The window goes with everything else, so the fixture's window pointer must not be used from
    // here on. The globals are made again because the callback works on them.
    app()->ReleaseAll();
    globals::gCreateOwnedObjects();
    globals::gZOLMRemovedCallback(nullptr, 0, 0, nullptr);
    EXPECT_EQ(Vapomon::Existing(), nullptr);
    EXPECT_TRUE(AlertMessages().empty());
}

// How the user leaves a tick's exchange that still waits for the sensor, and
// what that exchange then brings.
struct LeaveCase {
    // Becomes part of the test's name, so it must be unique in the suite and hold only letters,
    // digits and underscores.
    const char *name;
    void (*leave)(Vapomon *window);
    std::vector<std::string> sensorOptions;
};

// GoogleTest finds this by argument type, so it has to stay in the namespace of LeaveCase; without
// it a failure would print the raw bytes.
void PrintTo(const LeaveCase &c, std::ostream *out) {
    *out << c.name;
}

class LeavingAnExchange : public WindowTest, public testing::WithParamInterface<LeaveCase> {};

// The exchange is not kept, shown, counted or logged: the previous readings
// stay unset after a Stop, so no later deviation test compares against a
// reading from before it.
TEST_P(LeavingAnExchange, LeavesNoTrace) {
    QTemporaryDir directory;
    const QString path = directory.filePath(QStringLiteral("ZOLMLog.txt"));
    // Errors are logged too, so a failed second exchange would add a row if it were not discarded.
    window->LogDataToFile = window->LogErrorsToDataFile = true;
    window->LogFileOutputStream = std::make_unique<TextOutputStream>(path, TextOutputStream::Mode::Append);
    Plug(GetParam().sensorOptions);
    Press(window->StartStop);
    ASSERT_EQ(window->LastSampleStatusResult, ZOLM_SUCCESS);
    const QString shownTemperature = window->TempUI->text();
    const double tempC = window->TempC;

    // With window as the context object, the callback is dropped if the window is destroyed first.
    QTimer::singleShot(300, window, [this] { GetParam().leave(window); });
    window->SamplingTimer_Action();

    EXPECT_EQ(window->TempC, tempC);
    // One kept sample leaves the previous readings unset; keeping the second would have moved the
    // first one's values here.
    EXPECT_EQ(window->LastTempC, kUnsetValue);
    EXPECT_EQ(window->LastRH, kUnsetValue);
    EXPECT_EQ(window->TempUI->text(), shownTemperature);
    EXPECT_EQ(window->LastSampleStatusResult, ZOLM_SUCCESS);
    EXPECT_EQ(window->SampleErrorCount, 0);
    EXPECT_EQ(window->SampleStatus->text(), QStringLiteral("OK"));
    QFile log(path);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_EQ(log.readAll().count('\n'), 1) << "the first sample's row only";
}

void PressStop(Vapomon *window) {
    window->StartStop->click();
}

void CloseTheWindow(Vapomon *window) {
    window->close();
}

// The second temperature, 7500, differs from the first, so a reading kept by mistake would show.
// The third reply waits 1000 ms, well past the leave at 300 ms.
const std::vector<std::string> kGoodSecondSample = {"--temperature", "6500,7500", "--delay", "0,0,1000"};
// Commands 1 and 2 belong to the first sample; command 3, the second sample's temperature, gets no
// reply and ends in a timeout.
const std::vector<std::string> kFailedSecondSample = {"--delay", "0,0,1000", "--drop", "3"};

INSTANTIATE_TEST_SUITE_P(Sampling, LeavingAnExchange,
                         testing::Values(LeaveCase{"StopThenAGoodSample", PressStop, kGoodSecondSample},
                                         LeaveCase{"StopThenAFailure", PressStop, kFailedSecondSample},
                                         LeaveCase{"CloseThenAGoodSample", CloseTheWindow, kGoodSecondSample},
                                         LeaveCase{"CloseThenAFailure", CloseTheWindow, kFailedSecondSample}),
                         [](const testing::TestParamInfo<LeaveCase> &info) { return info.param.name; });
