/*
 * Tests AnswerScriptingRequest, which looks up an event class and an id and answers with a value
 * from a ScriptingState. The reply is an optional around a variant: an unknown pair gives an empty
 * optional, and a known one gives a number, text or flag in its own type. Sampled builds a state
 * whose readings have more decimals than the replies, so that the rounding shows.
 */
#include "ScriptingReply.h"

#include <QTimeZone>
#include <cmath>
#include <gtest/gtest.h>

namespace {

const QLocale kUS(QLocale::English, QLocale::UnitedStates);

ScriptingState Sampled() {
    ScriptingState state;
    // The temperatures and dew points come back with two decimals and the humidity with one:
    // 21.494 becomes 21.49, -3.006 becomes -3.01 and 45.349 becomes 45.3.
    state.TempC = 21.494;
    state.TempF = 70.6892;
    state.DewPtC = -3.006;
    state.DewPtF = 26.591;
    state.RH = 45.349;
    state.SampleErrorCount = 7;
    state.SampleStatusText = QStringLiteral("OK");
    state.LastSample = QDateTime(QDate(2026, 12, 31), QTime(1, 22, 17), QTimeZone::utc());
    state.AlarmActive = true;
    state.SensorName = QStringLiteral("Cellar");
    return state;
}

struct RequestCase {
    const char *eventID;
    // Two variants are equal only if they hold the same type as well as the same value, so a count
    // answered as a double would fail here.
    ScriptingReply expected;
};

} // namespace

TEST(ScriptingReply, EachIdOfMiscAnswersItsValueInItsType) {
    const RequestCase cases[] = {
        {"degc", 21.49},
        {"degf", 70.69},
        {"dptc", -3.01},
        {"dptf", 26.59},
        {"rhpc", 45.3},
        {"errc", int32_t(7)},
        {"errt", QStringLiteral("OK")},
        {"sdat", QStringLiteral("Thursday, December 31, 2026 1:22:17 AM UTC")},
        {"astt", true},
        {"snam", QStringLiteral("Cellar")},
    };
    for (const RequestCase &c : cases) {
        const std::optional<ScriptingReply> reply =
            AnswerScriptingRequest(Sampled(), QStringLiteral("misc"), QString::fromLatin1(c.eventID), kUS);
        // Must come before the dereference, which is undefined on an empty optional.
        ASSERT_TRUE(reply) << c.eventID;
        EXPECT_EQ(*reply, c.expected) << c.eventID;
    }
}

TEST(ScriptingReply, OtherClassesAndIdsHaveNoReply) {
    // Both the class and the id are matched with their case, so "DEGC" and "MISC" find nothing.
    const std::pair<const char *, const char *> requests[] = {{"misc", "quit"}, {"misc", "DEGC"}, {"misc", ""},
                                                              {"core", "degc"}, {"MISC", "degc"}, {"", "degc"}};
    for (const auto &[eventClass, eventID] : requests) {
        EXPECT_FALSE(
            AnswerScriptingRequest(Sampled(), QString::fromLatin1(eventClass), QString::fromLatin1(eventID), kUS))
            << eventClass << " " << eventID;
    }
}

// The rounding must not depend on the user's decimal separator.
TEST(ScriptingReply, ACommaLocaleRoundsTheSame) {
    // German writes 21,49, so a rounding that goes through text must read the number back by the
    // same rules it was written with.
    const QLocale german(QLocale::German, QLocale::Germany);
    EXPECT_EQ(*AnswerScriptingRequest(Sampled(), QStringLiteral("misc"), QStringLiteral("degc"), german),
              ScriptingReply(21.49));
    EXPECT_EQ(*AnswerScriptingRequest(Sampled(), QStringLiteral("misc"), QStringLiteral("rhpc"), german),
              ScriptingReply(45.3));
}

TEST(ScriptingReply, ANaNDewPointStaysNaN) {
    ScriptingState state = Sampled();
    state.DewPtC = std::nan("");
    const std::optional<ScriptingReply> reply =
        AnswerScriptingRequest(state, QStringLiteral("misc"), QStringLiteral("dptc"), kUS);
    ASSERT_TRUE(reply);
    // EXPECT_EQ cannot serve here, because NaN does not equal itself. std::get throws if the reply
    // holds another type than double.
    EXPECT_TRUE(std::isnan(std::get<double>(*reply)));
}

TEST(ScriptingReply, TheUnsetReadingStaysUnset) {
    ScriptingState state = Sampled();
    // This value already has two decimals, and the rounding must give back the very same double,
    // since the comparison is exact.
    state.TempC = -999.99;
    EXPECT_EQ(*AnswerScriptingRequest(state, QStringLiteral("misc"), QStringLiteral("degc"), kUS),
              ScriptingReply(-999.99));
}
