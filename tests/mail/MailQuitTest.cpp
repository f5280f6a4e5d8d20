// Quitting while a message is on its way: the program waits briefly, and
// nothing half-sent reaches the server as a message or as a command.
#include "QueueFixture.h"

#include <QElapsedTimer>

namespace {

using namespace std::chrono_literals;

struct QuitPoint {
    const char *name;
    std::vector<std::string> options;
};

void PrintTo(const QuitPoint &param, std::ostream *out) {
    *out << param.name;
}

class QuitTest : public QueueTest, public testing::WithParamInterface<QuitPoint> {};

TEST_P(QuitTest, EndsTheTransferAtOnceWithoutEndingTheData) {
    SmtpTestServer server(GetParam().options);
    UseServer(server);
    Queue(QStringLiteral("ops@example.org"), QStringLiteral("last words"));
    queue->SendMail();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !server.stalls().empty(); }, 10000));

    QElapsedTimer quitting;
    quitting.start();
    sessionsEnded.reset();
    ownQueue.reset(); // as the program's end does
    // The window may wait 2 s; this bound is generous so it cannot flake.
    EXPECT_LT(quitting.elapsed(), 5000);

    // Once the server has closed its end, whatever the client left behind was read or is lost.
    ASSERT_TRUE(server.waitForDisconnections(1, 10s));
    EXPECT_TRUE(server.messages().empty());
    for (const SmtpTestServer::Reply &reply : server.replies()) {
        EXPECT_NE(reply.line.rfind("500", 0), 0u) << "a stray line was read as a command: " << reply.line;
    }
}

INSTANTIATE_TEST_SUITE_P(Stalls, QuitTest,
                         testing::Values(QuitPoint{"AtTheGreeting", {"--stall-at", "greeting", "--stall-seconds", "3"}},
                                         QuitPoint{"AfterMail", {"--stall-at", "mail", "--stall-seconds", "3"}},
                                         QuitPoint{"AfterTheData", {"--stall-at", "data-end"}},
                                         QuitPoint{"WithGarbage", {"--garbage-at-mail"}}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace

TEST_F(QueueTest, QuittingWithAnIdleConnectionSaysGoodbyeBriefly) {
    SmtpTestServer server({"--silent-quit"});
    UseServer(server);
    Queue(QStringLiteral("ops@example.org"), QStringLiteral("sent"));
    ASSERT_TRUE(SendAndWait());
    ASSERT_TRUE(server.waitForMessages(1, 5s));

    QElapsedTimer quitting;
    quitting.start();
    sessionsEnded.reset();
    ownQueue.reset();
    EXPECT_LT(quitting.elapsed(), 5000);
    EXPECT_TRUE(SawCommand(server, "QUIT"));
}
