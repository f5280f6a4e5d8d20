// The quit signals, raised in this process: each reaches the event loop as
// one call, and one that its starter ignored stays ignored.
#include "QuitSignals.h"

#include <QTest>
#include <csignal>
#include <gtest/gtest.h>

namespace {

void (*Disposition(int signal))(int) {
    struct sigaction action {};
    sigaction(signal, nullptr, &action);
    return action.sa_handler;
}

} // namespace

TEST(QuitSignals, EachQuitSignalCallsOnQuitOnceOnTheEventLoop) {
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        // As a start from a terminal has it, whatever the test's starter set.
        std::signal(signal, SIG_DFL);
        int calls = 0;
        {
            QuitSignals quitSignals([&calls] { calls++; });
            raise(signal);
            EXPECT_EQ(calls, 0) << "called inside the signal handler";
            EXPECT_TRUE(QTest::qWaitFor([&calls] { return calls > 0; }, 5000));
            QCoreApplication::processEvents();
            EXPECT_EQ(calls, 1);
        }
        EXPECT_EQ(Disposition(signal), SIG_DFL) << "given back when it goes";
    }
}

// As under nohup: the signal stays ignored, before, during and after.
TEST(QuitSignals, ASignalIgnoredAtTheStartStaysIgnored) {
    std::signal(SIGHUP, SIG_IGN);
    {
        QuitSignals quitSignals([] {});
        EXPECT_EQ(Disposition(SIGHUP), SIG_IGN);
        EXPECT_NE(Disposition(SIGTERM), SIG_DFL);
    }
    EXPECT_EQ(Disposition(SIGHUP), SIG_IGN);
    std::signal(SIGHUP, SIG_DFL);
}
