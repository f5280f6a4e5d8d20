/*
 * Pins down how the reader turns attributes into settings, and which elements it returns in what
 * order. Most rules are held in a table of single attributes, each wrapped in a minimal document
 * by ReadWindow and checked by a small function. The later tests use whole documents, because
 * order, repeated elements and carried-over values show only there. The result is a list of
 * variants, so each test asks for the kind it expects at a position, and std::get throws if the
 * other kind is there.
 */
#include "PreferencesReader.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// The text ends at its first zero byte, so a document with one inside cannot be passed this way.
StoredPreferences Read(const char *xml) {
    return ReadPreferences(QByteArray(xml));
}

// The window settings of a file whose only child is <ZOLM attributes/>.
WindowSettings ReadWindow(const std::string &attributes) {
    // The attributes go in as they are, so a case must write its own escapes, as &amp; for an
    // ampersand.
    const std::string xml = "<ROOT><ZOLM " + attributes + "/></ROOT>";
    const StoredPreferences stored = ReadPreferences(QByteArray::fromStdString(xml));
    EXPECT_TRUE(stored.wellFormed);
    EXPECT_EQ(stored.elements.size(), 1u);
    // With no element the defaults are returned, so the case's check can still run and front() is
    // not called on an empty list.
    return stored.elements.empty() ? WindowSettings{} : std::get<WindowSettings>(stored.elements.front());
}

// One attribute text and the check for what it must give. The generic lambdas take their type from
// the function signature, so w is a const WindowSettings.
struct WindowCase {
    std::string attributes;
    std::function<void(const WindowSettings &)> check;
};

TEST(PreferencesReader, ReadsEachFormByItsRule) {
    // A sampling interval has rows 0 to 11 and a temperature unit rows 0 and 1. A fraction is cut
    // off, so 7.9 is row 7. The range has to be checked before the conversion to int, since 1e300
    // and nan fit no int. Text that is no number at all gives row 0, while a number outside the
    // list gives kNoRow. In the file reference the escaped line break parts two Base64 groups,
    // L3Rt for /tm and cC9s for p/l, which together make /tmp/l.
    const std::vector<WindowCase> cases = {
        // Booleans: "true" in any letter case.
        {R"(LogDataToFile="true")", [](auto &w) { EXPECT_TRUE(w.logDataToFile); }},
        {R"(LogDataToFile="TRUE")", [](auto &w) { EXPECT_TRUE(w.logDataToFile); }},
        {R"(AlarmAsErrorEnabled="True")", [](auto &w) { EXPECT_TRUE(w.alarmAsErrorEnabled); }},
        {R"(LogDataToFile="yes")", [](auto &w) { EXPECT_FALSE(w.logDataToFile); }},
        {R"(LogDataToFile="1")", [](auto &w) { EXPECT_FALSE(w.logDataToFile); }},
        {R"(LogDataToFile=" true")", [](auto &w) { EXPECT_FALSE(w.logDataToFile); }},
        {R"(LogDataToFile="")", [](auto &w) { EXPECT_FALSE(w.logDataToFile); }},
        // Rows: out of the list is no row; no number is row 0.
        {R"(SamplingInterval="11")", [](auto &w) { EXPECT_EQ(w.samplingIntervalRow, 11); }},
        {R"(SamplingInterval="12")", [](auto &w) { EXPECT_EQ(w.samplingIntervalRow, kNoRow); }},
        {R"(SamplingInterval="-1")", [](auto &w) { EXPECT_EQ(w.samplingIntervalRow, kNoRow); }},
        {R"(SamplingInterval="1e300")", [](auto &w) { EXPECT_EQ(w.samplingIntervalRow, kNoRow); }},
        {R"(SamplingInterval="nan")", [](auto &w) { EXPECT_EQ(w.samplingIntervalRow, kNoRow); }},
        {R"(SamplingInterval="7.9")", [](auto &w) { EXPECT_EQ(w.samplingIntervalRow, 7); }},
        {R"(SamplingInterval="")", [](auto &w) { EXPECT_EQ(w.samplingIntervalRow, 0); }},
        {R"(SamplingInterval="abc")", [](auto &w) { EXPECT_EQ(w.samplingIntervalRow, 0); }},
        {R"(TemperatureUnit="1")", [](auto &w) { EXPECT_EQ(w.temperatureUnitRow, 1); }},
        {R"(TemperatureUnit="2")", [](auto &w) { EXPECT_EQ(w.temperatureUnitRow, kNoRow); }},
        // Limits: only finite numbers in the C form.
        {R"(TempAlarmHiLimit="0")", [](auto &w) { EXPECT_EQ(w.tempAlarmHiLimit, 0.0); }},
        {R"(TempAlarmHiLimit="-12.25")", [](auto &w) { EXPECT_EQ(w.tempAlarmHiLimit, -12.25); }},
        {R"(TempAlarmHiLimit="1e3")", [](auto &w) { EXPECT_EQ(w.tempAlarmHiLimit, 1000.0); }},
        {R"(TempAlarmHiLimit="nan")", [](auto &w) { EXPECT_EQ(w.tempAlarmHiLimit, kUnsetValue); }},
        {R"(RHAlarmLowLimit="inf")", [](auto &w) { EXPECT_EQ(w.rhAlarmLowLimit, kUnsetValue); }},
        {R"(DPAlarmDevLimit="-inf")", [](auto &w) { EXPECT_EQ(w.dpAlarmDevLimit, kUnsetValue); }},
        {R"(TempAlarmHiLimit="abc")", [](auto &w) { EXPECT_EQ(w.tempAlarmHiLimit, kUnsetValue); }},
        {R"(TempAlarmHiLimit="12,5")", [](auto &w) { EXPECT_EQ(w.tempAlarmHiLimit, kUnsetValue); }},
        {R"(TempAlarmHiLimit="")", [](auto &w) { EXPECT_EQ(w.tempAlarmHiLimit, kUnsetValue); }},
        // Texts as written, escapes resolved.
        {R"(SensorName="a &amp; &lt;b&gt;")", [](auto &w) { EXPECT_EQ(w.sensorName, QStringLiteral("a & <b>")); }},
        {R"(AlarmEmailSubject="x&#10;y")", [](auto &w) { EXPECT_EQ(w.alarmEmailSubject, QStringLiteral("x\ny")); }},
        // File references: Base64 with line breaks skipped.
        {"LogFileFolderItem=\"L3Rt&#10;cC9s\"", [](auto &w) { EXPECT_EQ(w.logFilePath, QStringLiteral("/tmp/l")); }},
        {R"(AlarmProgramFolderItem="L2Jpbi90cnVl")",
         [](auto &w) { EXPECT_EQ(w.alarmProgramPath, QStringLiteral("/bin/true")); }},
        // An element with no attributes at all.
        {"",
         [](auto &w) {
             WindowSettings expected;
             // Default settings start at another row, 4 in the text of a first run, but an element
             // without the attribute reads as row 0, just as an empty value does. The other fields
             // keep their defaults.
             expected.samplingIntervalRow = 0;
             EXPECT_EQ(w, expected);
         }},
    };
    for (const WindowCase &test : cases) {
        // Names the attributes in a failure message, which would otherwise point only at a lambda
        // in the table.
        SCOPED_TRACE(test.attributes);
        test.check(ReadWindow(test.attributes));
    }
}

TEST(PreferencesReader, ModuleSettingsAndTheOlderPassword) {
    const StoredPreferences stored = Read(R"(<ROOT><Vapomon AutoStart="TRUE" SMTPNeedAuth="true" SMTPServer="mx"
        SMTPMailFrom="me@x" SMTPUsername="u" SMTPPassword="c2VjcsOodA=="/><Vapomon/></ROOT>)");
    ASSERT_EQ(stored.elements.size(), 2u);
    const auto &full = std::get<ModuleSettings>(stored.elements[0]);
    EXPECT_TRUE(full.autoStart);
    // This attribute is absent from the element, and absent reads as false.
    EXPECT_FALSE(full.skipLoggingUnits);
    EXPECT_TRUE(full.smtpNeedAuth);
    EXPECT_EQ(full.smtpServer, QStringLiteral("mx"));
    EXPECT_EQ(full.mailFrom, QStringLiteral("me@x"));
    EXPECT_EQ(full.smtpUsername, QStringLiteral("u"));
    // The Base64 text holds UTF-8: the bytes C3 A8 in it become the one letter è.
    EXPECT_EQ(full.olderFormPassword, QStringLiteral("secrèt"));
    // An empty second element gives plain defaults, so nothing is carried over from the first one
    // here, unlike the limits of a repeated ZOLM element.
    EXPECT_EQ(std::get<ModuleSettings>(stored.elements[1]), ModuleSettings{});
}

TEST(PreferencesReader, ElementsComeInFileOrderAndARepeatedOneIsReadAgain) {
    // The VERSIONS element, the comment and the loose text are passed over without an error and
    // take no place in the list, so three elements remain.
    const StoredPreferences stored = Read(R"(<ROOT>
        <ZOLM SensorName="first" SamplingInterval="7" TempAlarmHiLimit="30" RHAlarmHiLimit="80"/>
        <VERSIONS PrefsVersion="9.9"/><!-- a comment -->text
        <Vapomon AutoStart="true"/>
        <ZOLM SensorName="second" SamplingInterval="12" RHAlarmHiLimit="nan" DPAlarmHiLimit="5"/>
        </ROOT>)");
    ASSERT_TRUE(stored.wellFormed);
    ASSERT_EQ(stored.elements.size(), 3u);
    const auto &first = std::get<WindowSettings>(stored.elements[0]);
    EXPECT_EQ(first.sensorName, QStringLiteral("first"));
    EXPECT_EQ(first.samplingIntervalRow, 7);
    EXPECT_TRUE(std::get<ModuleSettings>(stored.elements[1]).autoStart);
    const auto &second = std::get<WindowSettings>(stored.elements[2]);
    EXPECT_EQ(second.sensorName, QStringLiteral("second"));
    // The row is not carried over: 12 is outside the list and gives no row, although the first
    // element had 7.
    EXPECT_EQ(second.samplingIntervalRow, kNoRow);
    // What the second leaves unset stays as the first set it, as in the window.
    EXPECT_EQ(second.tempAlarmHiLimit, 30.0);
    // The second element does name this limit, but nan counts as unset, so the 80 of the first
    // stays.
    EXPECT_EQ(second.rhAlarmHiLimit, 80.0);
    EXPECT_EQ(second.dpAlarmHiLimit, 5.0);
    // The first element keeps the state it was read with; the 5 set later does not reach back into
    // it.
    EXPECT_EQ(first.dpAlarmHiLimit, kUnsetValue);
}

TEST(PreferencesReader, WhichElementsCount) {
    struct Case {
        const char *xml;
        size_t elementCount;
    };
    // The name of the document element does not matter, but that element is never taken for
    // settings itself, only what stands inside it. Names must match in letter case, so zolm and
    // vapomon count for nothing, and unknown elements are no error. The last case holds the byte
    // FC, which is ü in ISO-8859-1 but not valid UTF-8, so it reads only if the declared encoding
    // is followed. It stands in an ordinary literal because raw ones do not resolve escapes.
    for (const Case &test : {
             Case{R"(<ROOT><VERSIONS PrefsVersion="1.0"/></ROOT>)", 0},
             Case{R"(<Other><Vapomon/><ZOLM/></Other>)", 2},
             Case{R"(<ROOT><Group/><zolm/><vapomon/></ROOT>)", 0},
             Case{R"(<ZOLM SensorName="the document element itself"/>)", 0},
             Case{R"(<?xml version="1.0" encoding="ISO-8859-1"?><ROOT><ZOLM SensorName="K)"
                  "\xfc"
                  R"(hl"/></ROOT>)",
                  1},
         }) {
        const StoredPreferences stored = Read(test.xml);
        EXPECT_TRUE(stored.wellFormed) << test.xml;
        EXPECT_EQ(stored.elements.size(), test.elementCount) << test.xml;
    }
}

} // namespace
