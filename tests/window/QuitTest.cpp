#include "QuitWays.h"
#include "SensorExchange.h"
#include "Watchdog.h"
#include "WindowFixture.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <csignal>

namespace {

// Counts the close events a widget receives.
class CloseEvents : public QObject {
  public:
    explicit CloseEvents(QWidget *widget) { widget->installEventFilter(this); }

    int count = 0;

  protected:
    bool eventFilter(QObject *, QEvent *event) override {
        count += event->type() == QEvent::Close ? 1 : 0;
        return false;
    }
};

} // namespace

// The program ends when its window closes, as it does outside the tests.
class QuitTest : public OpenedAppTest {
  protected:
    void SetUp() override {
        OpenedAppTest::SetUp();
        QApplication::setQuitOnLastWindowClosed(true);
        app()->QuitOnSignals();
    }

    void TearDown() override {
        QApplication::setQuitOnLastWindowClosed(false);
        globals::gStartSamplingOnStartup = false;
        OpenedAppTest::TearDown();
    }
};

// A kill or a log-out during sampling: the program quits in order, waiting
// for the exchange under way, and the data log is complete and closed.
TEST_F(QuitTest, SigtermDuringAnExchangeEndsTheProgramInOrder) {
    Vapomon *window = Vapomon::Shared();
    QTemporaryDir directory;
    QString path = directory.filePath(QStringLiteral("ZOLMLog.txt"));
    window->LogDataToFile = true;
    window->LogFileOutputStream = std::make_unique<TextOutputStream>(path, TextOutputStream::Mode::Append);

    Plug({"--delay", "0,0,0,500"});
    window->StartStop->click();
    ASSERT_EQ(window->StartStop->text(), QStringLiteral("Stop"));
    bool closedDuringTheExchange = true;
    QTimer::singleShot(0, window, &Vapomon::SamplingTimer_Action);
    // Well inside the humidity wait, whose reply then comes in good time.
    QTimer::singleShot(200, [window, &closedDuringTheExchange] {
        CloseEvents closes(window);
        raise(SIGTERM);
        // The quit reaches the window as a close, which the exchange puts off.
        ASSERT_TRUE(QTest::qWaitFor([&closes] { return closes.count > 0; }, 5000));
        ASSERT_TRUE(SensorExchange::InProgress()) << "the quit came only after the exchange";
        closedDuringTheExchange = !window->isVisible();
    });
    QSignalSpy aboutToQuit(qApp, &QCoreApplication::aboutToQuit);

    Watchdog watchdog;
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_FALSE(watchdog.fired) << "the quit was lost";
    EXPECT_EQ(aboutToQuit.count(), 1);
    EXPECT_FALSE(closedDuringTheExchange);
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(window->LogFileOutputStream->IsOpen());
    QFile log(path);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_EQ(log.readAll().count('\n'), 1) << "the first sample's row; the one cut short by the quit has none";
}

// A quit before the event loop runs, during the automatic start's first
// exchange, is not lost: the loop, once it starts, ends at once.
TEST_F(QuitTest, AQuitDuringTheAutomaticStartEndsTheRun) {
    for (const QuitWay &quit : kQuitWays) {
        SCOPED_TRACE(quit.name);
        app()->Event_Open();
        // As a stored automatic start sets it, once the settings have their start values.
        globals::gStartSamplingOnStartup = true;
        Plug({"--delay", "0,1000"});
        QTimer::singleShot(300, quit.quit);

        Watchdog watchdog;
        EXPECT_EQ(app()->RunMainWindow(), 0);
        EXPECT_FALSE(watchdog.fired) << "the quit was lost";
        EXPECT_EQ(Vapomon::Existing(), nullptr) << "released at the end of the run";
        EXPECT_TRUE(AlertMessages().empty()) << "a start cut short by the quit is no failed start";
        alerts.clear();
        sensor.reset();
    }
}

// A SIGTERM while the failed automatic start's alert waits for its OK: the
// alert goes with the window, and the run ends as soon as the loop starts.
TEST_F(QuitTest, SigtermDuringTheAutomaticStartsAlertEndsTheRun) {
    AlertWindow::AnswerWithOK(nullptr); // a real alert, on screen
    globals::gStartSamplingOnStartup = true;
    QTimer::singleShot(300, [] { raise(SIGTERM); });

    Watchdog watchdog;
    EXPECT_EQ(app()->RunMainWindow(), 0);
    EXPECT_FALSE(watchdog.fired) << "the quit was lost";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}
