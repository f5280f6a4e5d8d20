// Scripting requests over a real session bus, asked from a connection of
// their own while the program's main window samples the emulated sensor.
#include "RunCommand.h"
#include "ScriptingAdaptor.h"
#include "SensorExchange.h"
#include "Watchdog.h"
#include "WindowFixture.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <cmath>

namespace {

const QString kInterface = QStringLiteral("org.vapomon.Vapomon.misc");

// The 1900 start date in the locale's long formats, as "sdat" gives it.
QString LongDateTime(const QDateTime &moment) {
    return QLocale().toString(moment.date(), QLocale::LongFormat) + QLatin1Char(' ') +
           QLocale().toString(moment.time(), QLocale::LongFormat);
}

// Sent now; answered whenever the program's event loop next runs.
QDBusPendingCall Send(const QString &method, const QString &interface = kInterface,
                      const QString &path = QString::fromLatin1(ScriptingAdaptor::kObjectPath)) {
    static QDBusConnection caller = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "caller");
    return caller.asyncCall(
        QDBusMessage::createMethodCall(QString::fromLatin1(ScriptingAdaptor::kServiceName), path, interface, method));
}

QDBusMessage Answered(QDBusPendingCall call) {
    EXPECT_TRUE(QTest::qWaitFor([&call] { return call.isFinished(); }, 5000));
    return call.reply();
}

// What a call made during the exchange or the start found when its answer
// came back.
struct Answer {
    QDBusMessage reply;
    bool exchangeInProgress = false;
    bool alertUp = false;
};

// Asks for degc now and notes the answer, and what held the program then,
// as it arrives; then runs done.
void AskNoting(
    Answer &answer, QObject *owner, const std::function<void()> &done = [] {}) {
    auto *watcher = new QDBusPendingCallWatcher(Send(QStringLiteral("degc")), owner);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, [watcher, &answer, done] {
        answer.reply = watcher->reply();
        answer.exchangeInProgress = SensorExchange::InProgress();
        answer.alertUp = qobject_cast<AlertWindow *>(QApplication::activeModalWidget()) != nullptr;
        done();
    });
}

} // namespace

class Scripting : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        app()->ExportScripting();
    }

    void TearDown() override {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        WindowTest::TearDown();
    }

    static QDBusMessage Ask(const QString &method, const QString &interface = kInterface) {
        return Answered(Send(method, interface));
    }

    template <typename Value> static Value AskFor(const char *method) {
        const QDBusMessage reply = Ask(QString::fromLatin1(method));
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
        EXPECT_EQ(reply.signature(), QString::fromLatin1(QDBusMetaType::typeToSignature(QMetaType::fromType<Value>())))
            << method;
        return reply.arguments().value(0).value<Value>();
    }
};

TEST_F(Scripting, BeforeTheFirstSampleEveryMethodAnswersTheStartValues) {
    for (const char *method : {"degc", "degf", "dptc", "dptf"}) {
        EXPECT_EQ(AskFor<double>(method), -999.99) << method;
    }
    // The unset -999.99 rounded to the humidity's one decimal.
    EXPECT_EQ(AskFor<double>("rhpc"), -1000.0);
    EXPECT_EQ(AskFor<int>("errc"), 0);
    EXPECT_EQ(AskFor<QString>("errt"), QString());
    EXPECT_EQ(AskFor<QString>("sdat"), LongDateTime(window->LastSample));
    EXPECT_TRUE(AskFor<QString>("sdat").contains(QStringLiteral("1900")));
    EXPECT_FALSE(AskFor<bool>("astt"));
    EXPECT_EQ(AskFor<QString>("snam"), QString());
}

TEST_F(Scripting, AfterAGoodSampleTheReadingsAreRoundedAsShownInBothUnits) {
    Plug({"--temperature", "6500", "--humidity", "1500"});
    window->ZOLMName->setText(QStringLiteral("Cellar"));
    Press(window->StartStop);
    ASSERT_EQ(window->LastSampleStatusResult, ZOLM_SUCCESS);

    EXPECT_EQ(AskFor<double>("degc"), window->TempUI->text().toDouble());
    EXPECT_EQ(AskFor<double>("dptc"), window->DewPtUI->text().toDouble());
    EXPECT_EQ(AskFor<double>("rhpc"), window->RHUI->text().toDouble());
    window->TempUnitSelector->setCurrentIndex(1);
    ASSERT_EQ(window->Unit, QStringLiteral("F"));
    EXPECT_EQ(AskFor<double>("degf"), window->TempUI->text().toDouble());
    EXPECT_EQ(AskFor<double>("dptf"), window->DewPtUI->text().toDouble());
    // The unit shown does not change what the methods answer.
    EXPECT_EQ(AskFor<double>("degc"), 23.89);
    EXPECT_EQ(AskFor<QString>("errt"), QStringLiteral("OK"));
    EXPECT_EQ(AskFor<QString>("sdat"), LongDateTime(window->LastSample));
    EXPECT_EQ(AskFor<QString>("snam"), QStringLiteral("Cellar"));
}

TEST_F(Scripting, ACommaLocaleKeepsTheDecimals) {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    Plug({"--temperature", "6500", "--humidity", "1500"});
    Press(window->StartStop);
    ASSERT_EQ(window->TempUI->text(), QStringLiteral("23,89"));
    EXPECT_EQ(AskFor<double>("degc"), 23.89);
    EXPECT_EQ(AskFor<QString>("sdat"), LongDateTime(window->LastSample));
}

TEST_F(Scripting, AfterAFailedSampleTheLastGoodReadingsStay) {
    Plug({"--temperature", "6500", "--drop", "3"});
    Press(window->StartStop);
    ASSERT_EQ(window->LastSampleStatusResult, ZOLM_SUCCESS);
    const double tempC = AskFor<double>("degc");
    window->SamplingTimer_Action();
    ASSERT_NE(window->LastSampleStatusResult, ZOLM_SUCCESS);

    EXPECT_EQ(AskFor<double>("degc"), tempC);
    EXPECT_EQ(AskFor<int>("errc"), 1);
    EXPECT_EQ(AskFor<QString>("errt"), QStringLiteral("Read operation timed out"));
}

TEST_F(Scripting, ANaNDewPointAnswersNaN) {
    window->TempC = 20;
    window->DewPtC = window->DewPtF = std::nan("");
    EXPECT_TRUE(std::isnan(AskFor<double>("dptc")));
    EXPECT_TRUE(std::isnan(AskFor<double>("dptf")));
}

TEST_F(Scripting, AnAlarmShowsInAstt) {
    window->AlarmActive = true;
    EXPECT_TRUE(AskFor<bool>("astt"));
}

// The request is answered from inside the sample's wait, with the values
// from before that sample.
TEST_F(Scripting, ACallDuringTheExchangeAnswersTheValuesAsTheyStand) {
    Plug({"--temperature", "6500", "--delay", "400"});
    Answer during;
    AskNoting(during, window);
    Press(window->StartStop);
    ASSERT_EQ(window->LastSampleStatusResult, ZOLM_SUCCESS);
    EXPECT_TRUE(during.exchangeInProgress) << "answered only after the exchange";
    EXPECT_EQ(during.reply.arguments().value(0).toDouble(), -999.99);
    EXPECT_EQ(AskFor<double>("degc"), 23.89);
}

TEST_F(Scripting, OtherMembersAndInterfacesGetTheBusesOwnErrors) {
    const QDBusMessage unknownMember = Ask(QStringLiteral("quit"));
    EXPECT_EQ(unknownMember.errorName(), QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"));
    const QDBusMessage upperCase = Ask(QStringLiteral("DEGC"));
    EXPECT_EQ(upperCase.errorName(), QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"));
    const QDBusMessage otherInterface = Ask(QStringLiteral("degc"), QStringLiteral("org.vapomon.Vapomon.other"));
    EXPECT_EQ(otherInterface.errorName(), QStringLiteral("org.freedesktop.DBus.Error.UnknownInterface"));
}

// Released windows leave no object behind, and a call makes no window.
TEST_F(Scripting, WithoutAMainWindowACallMakesNone) {
    app()->ReleaseAll();
    const QDBusMessage reply = Ask(QStringLiteral("degc"));
    EXPECT_EQ(reply.type(), QDBusMessage::ErrorMessage);
    EXPECT_EQ(Vapomon::Existing(), nullptr);
}

// A request the handler answers in no type, or in another than the method
// has, gets an error; the program goes on.
TEST_F(Scripting, ARequestTheHandlerCannotAnswerGetsAnError) {
    app()->ReleaseAll();
    QObject owner;
    new ScriptingAdaptor(&owner);
    const QString path = QStringLiteral("/org/vapomon/Unanswered");
    ASSERT_TRUE(QDBusConnection::sessionBus().registerObject(path, &owner, QDBusConnection::ExportAdaptors));
    for (const char *method : {"degc", "degf", "dptc", "dptf", "rhpc", "errc", "errt", "sdat", "astt", "snam"}) {
        const QDBusMessage reply = Answered(Send(QString::fromLatin1(method), kInterface, path));
        EXPECT_EQ(reply.errorName(), QStringLiteral("org.freedesktop.DBus.Error.Failed")) << method;
    }
    QDBusConnection::sessionBus().unregisterObject(path);
}

// The program's own start, the object exported as soon as the window is
// made: a call while the open step is held up is answered there and then.
class ScriptingAtStart : public OpenedAppTest {
  protected:
    void TearDown() override {
        globals::gStartSamplingOnStartup = false;
        OpenedAppTest::TearDown();
    }

    // Runs the window's start as the program does; once heldUp, asks and
    // quits when the answer is in.
    Answer AskDuringTheStart(const std::function<bool()> &heldUp) {
        Answer answer;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (heldUp()) {
                poll.stop();
                AskNoting(answer, &poll, [] { app()->RequestQuit(); });
            }
        });
        poll.start(10);
        Watchdog watchdog;
        EXPECT_EQ(app()->RunMainWindow(), 0);
        EXPECT_FALSE(watchdog.fired) << "the call was never answered";
        return answer;
    }
};

TEST_F(ScriptingAtStart, ACallWhileTheStartsAlertIsUpIsAnswered) {
    AlertWindow::AnswerWithOK(nullptr); // a real alert, waiting for its OK
    globals::gStartSamplingOnStartup = true;
    const Answer answer =
        AskDuringTheStart([] { return qobject_cast<AlertWindow *>(QApplication::activeModalWidget()) != nullptr; });
    EXPECT_TRUE(answer.alertUp);
    EXPECT_EQ(answer.reply.type(), QDBusMessage::ReplyMessage) << answer.reply.errorName().toStdString();
    EXPECT_EQ(answer.reply.arguments().value(0).toDouble(), -999.99);
}

TEST_F(ScriptingAtStart, ACallDuringTheAutomaticStartsFirstExchangeIsAnswered) {
    globals::gStartSamplingOnStartup = true;
    Plug({"--temperature", "6500", "--delay", "1000"});
    const Answer answer = AskDuringTheStart(&SensorExchange::InProgress);
    EXPECT_TRUE(answer.exchangeInProgress);
    EXPECT_EQ(answer.reply.type(), QDBusMessage::ReplyMessage) << answer.reply.errorName().toStdString();
    EXPECT_EQ(answer.reply.arguments().value(0).toDouble(), -999.99);
}

// This test program owns the bus name: the program started beside it, with
// its lock free, takes the name's owner for another Vapomon and refuses to
// start.
TEST(ScriptingName, AStartWhileAnotherConnectionOwnsTheNameIsRefused) {
    ASSERT_TRUE(QDBusConnection::sessionBus().interface()->isServiceRegistered(
        QString::fromLatin1(ScriptingAdaptor::kServiceName)));
    // Bounded, should it run on after all.
    const CommandResult run = runCommand({"/usr/bin/timeout", "20", VAPOMON_PATH});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.output, "Vapomon is already running\n");
}
