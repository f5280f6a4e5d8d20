#include "WindowFixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <csignal>

// A kill or a log-out during sampling: the program quits in order, waiting
// for the exchange under way, and the data log is complete and closed.
TEST_F(WindowTest, SigtermDuringAnExchangeQuitsInOrder) {
    QTemporaryDir directory;
    QString path = directory.filePath(QStringLiteral("ZOLMLog.txt"));
    window->LogDataToFile = true;
    window->LogFileOutputStream = std::make_unique<TextOutputStream>(path, TextOutputStream::Mode::Append);
    static_cast<App *>(qApp)->QuitOnSignals();

    Plug({"--delay", "0,0,0,500"});
    Press(window->StartStop);
    bool closedDuringTheExchange = true;
    // Well inside the humidity wait, whose reply then comes in good time.
    QTimer::singleShot(200, [this, &closedDuringTheExchange] {
        raise(SIGTERM);
        QTest::qWait(100);
        closedDuringTheExchange = !window->isVisible();
    });
    window->SamplingTimer_Action();

    EXPECT_FALSE(closedDuringTheExchange);
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(window->LogFileOutputStream->IsOpen());
    QFile log(path);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_EQ(log.readAll().count('\n'), 2) << "the first sample's row and the one just taken";
}
