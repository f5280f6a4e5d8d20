/*
 * Turns settings into the text of the preferences file and checks the text itself and, through the
 * reader, what comes back from it. Exact text is compared for the defaults, and single parts for
 * escapes and for what has to be left out. Round trips cover the comma locale and characters that
 * XML cannot hold. The last tests take the file reference encoding apart from the rest, then look
 * for its line breaks in the whole file.
 */
#include "FileReference.h"
#include "PreferencesReader.h"
#include "PreferencesWriter.h"
#include "SettingsFixtures.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

// A locale whose decimal separator is a comma must not reach the file.
class CommaLocale : public testing::Test {
  protected:
    // The default locale holds for the whole process, so it is set to C again after each test.
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
};

StoredPreferences ReadText(const QString &text) {
    return ReadPreferences(text.toUtf8());
}

TEST(PreferencesWriter, FirstRunTextIsExactlyTheDefaults) {
    // Switches and rows are written even at their defaults, while empty texts and unset limits
    // have no attribute at all. The comparison is exact, so the order of the attributes counts as
    // well.
    const QString expected = QStringLiteral(
        "<?xml version=\"1.0\"?>\n"
        "<ROOT>\n"
        "<VERSIONS PrefsVersion=\"1.0\" AppVersion=\"1.0.0\" DylibVersion=\"1.1.1 GCC v12.2 Universal Binary\"/>\n"
        "<Vapomon AutoStart=\"false\" SkipLoggingUnits=\"false\" SMTPNeedAuth=\"false\"/>\n"
        "<ZOLM UnitAddress=\"0\" TemperatureUnit=\"0\" SamplingInterval=\"4\" LogErrorsToDataFile=\"false\" "
        "LogErrorsToSyslog=\"false\" LogDataToFile=\"false\" AlarmEmailEnabled=\"false\" AlarmTempEnabled=\"false\" "
        "AlarmRHEnabled=\"false\" AlarmDPEnabled=\"false\" AlarmErrEnabled=\"false\" "
        "AlarmLaunchExternalEnabled=\"false\" AlarmChangeIconEnabled=\"false\" AlarmAsErrorEnabled=\"false\"/>\n"
        "</ROOT>\n");
    EXPECT_EQ(PreferencesText({}, {}, TestVersions()), expected);
}

TEST_F(CommaLocale, EverySettingComesBackUnchanged) {
    const QString text = PreferencesText(FullModuleSettings(), FullWindowSettings(), TestVersions());
    // Looks at the text directly, because a writer and a reader that both used the comma would
    // still agree with each other.
    EXPECT_FALSE(text.contains(QStringLiteral("30,5")));
    const StoredPreferences stored = ReadText(text);
    ASSERT_TRUE(stored.wellFormed);
    ASSERT_EQ(stored.elements.size(), 2u);
    EXPECT_EQ(std::get<ModuleSettings>(stored.elements[0]), FullModuleSettings());
    EXPECT_EQ(std::get<WindowSettings>(stored.elements[1]), FullWindowSettings());
}

TEST(PreferencesWriter, EachTagStandsOnALineOfItsOwnAndValuesKeepTheirBrackets) {
    const QString text = PreferencesText(FullModuleSettings(), FullWindowSettings(), TestVersions());
    const QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The six are the XML declaration, the opening ROOT, VERSIONS, Vapomon, ZOLM and the closing
    // ROOT, so index 4 below is the ZOLM line. A raw line break inside a value would add a line.
    ASSERT_EQ(lines.size(), 6);
    for (const QString &line : lines) {
        EXPECT_TRUE(line.startsWith(QLatin1Char('<')) && line.endsWith(QLatin1Char('>'))) << line.toStdString();
    }
    // Angle brackets, ampersands and double quotes are escaped; the single quote can stay, as the
    // value stands in double ones.
    EXPECT_TRUE(
        lines[4].contains(QStringLiteral("SensorName=\"Keller &lt;Nord&gt; &amp; &quot;Süd&quot; 'x'&gt;&lt;y\"")));
}

TEST(PreferencesWriter, LeavesOutWhatIsNotSet) {
    ModuleSettings module = FullModuleSettings();
    module.smtpNeedAuth = false;
    module.smtpServer.clear();
    module.olderFormPassword = QStringLiteral("hunter2");
    WindowSettings window;
    window.tempAlarmHiLimit = kUnsetValue;
    // Zero is a real limit and must be written, unlike kUnsetValue above.
    window.rhAlarmHiLimit = 0;

    const QString text = PreferencesText(module, window, TestVersions());
    // aHVudGVyMg is hunter2 in Base64 without its padding, so the older password is searched for
    // in both forms. FolderItem covers the log file and the alarm program at once, as both
    // attribute names end in it.
    for (const char *absent : {"SMTPServer", "SMTPUsername", "SMTPPassword", "hunter2", "aHVudGVyMg", "SensorName",
                               "AlarmEmailAddress", "AlarmEmailSubject", "TempAlarmHiLimit", "FolderItem"}) {
        EXPECT_FALSE(text.contains(QLatin1String(absent))) << absent;
    }
    EXPECT_TRUE(text.contains(QStringLiteral("SMTPMailFrom=")));
    EXPECT_TRUE(text.contains(QStringLiteral("RHAlarmHiLimit=\"0\"")));
}

TEST(PreferencesWriter, UsernameIsWrittenWithAuthenticationEvenWithoutPassword) {
    ModuleSettings module;
    module.smtpNeedAuth = true;
    module.smtpUsername = QStringLiteral("mailer");
    EXPECT_TRUE(PreferencesText(module, {}, TestVersions()).contains(QStringLiteral("SMTPUsername=\"mailer\"")));
}

TEST(PreferencesWriter, TextsXmlCannotCarryComeBackAsReplacementCharacters) {
    WindowSettings window;
    // Half of a surrogate pair. The letter c follows it, so it never becomes a whole character.
    const QChar lone = QChar(0xD800);
    window.sensorName = QStringLiteral("a") + QChar(0x01) + QStringLiteral("b") + lone + QStringLiteral("c") +
                        QChar(0xFFFE) + QChar(0xFFFF) + QStringLiteral("d\U0001F321e") + QChar(0x1B);
    const QString replaced = QString(QChar::ReplacementCharacter);
    // Each forbidden unit is replaced by exactly one character, two in a row by two, so the
    // letters around them keep their places. The thermometer is a proper surrogate pair and must
    // pass untouched.
    const QString expected = QStringLiteral("a") + replaced + QStringLiteral("b") + replaced + QStringLiteral("c") +
                             replaced + replaced + QStringLiteral("d\U0001F321e") + replaced;

    const StoredPreferences stored = ReadText(PreferencesText({}, window, TestVersions()));
    ASSERT_TRUE(stored.wellFormed);
    ASSERT_EQ(stored.elements.size(), 2u);
    EXPECT_EQ(std::get<WindowSettings>(stored.elements[1]).sensorName, expected);
}

TEST(FileReference, Base64LinesOf76WithoutABreakAfterTheLast) {
    // Base64 turns 3 bytes into 4 characters, so 57 bytes give 19 times 4, or 76. A 58th byte
    // starts a padded group of 4 on a new line. For 200 bytes, three full lines take 171, and the
    // 29 left need 10 groups, or 40 characters.
    struct Case {
        int pathLength;
        QList<int> lineLengths;
    };
    // 57 bytes make exactly one line of 76 characters.
    for (const Case &test :
         {Case{1, {4}}, Case{57, {76}}, Case{58, {76, 4}}, Case{114, {76, 76}}, Case{200, {76, 76, 76, 40}}}) {
        const QString path = QStringLiteral("/") + QString(test.pathLength - 1, QLatin1Char('x'));
        const QString reference = EncodeFileReference(path);
        QList<int> lineLengths;
        // A break after the last line would show here as an extra line of length 0.
        for (const QString &line : reference.split(QLatin1Char('\n'))) {
            lineLengths.append(int(line.size()));
        }
        EXPECT_EQ(lineLengths, test.lineLengths) << test.pathLength;
        EXPECT_EQ(DecodeFileReference(reference), path);
    }
}

TEST(FileReference, LineBreaksAreEscapedInTheFile) {
    // XML parsers turn a raw line break in an attribute into a space, so a break survives only as
    // a character reference.
    const QString text = PreferencesText({}, FullWindowSettings(), TestVersions());
    EXPECT_TRUE(text.contains(QStringLiteral("&#10;")));
}

} // namespace
