// The set-point sheet driven by objectName: its form, its key filter, what
// it shows of the held limits and what OK stores.
#include "AlarmSetPointWindow.h"
#include "ControlPlaces.h"
#include "ReturnKeys.h"
#include "SheetFixture.h"
#include "Screenshot.h"

#include <QClipboard>
#include <QGroupBox>
#include <cmath>
#include <optional>

namespace {

// Compared whole with what AlertMessages() returns, so the text has to match the program's alert
// character for character.
const QString kLimitsAlert = QStringLiteral("There was an problem with your alarm limits. No values have been saved.");

// Reads the label's own palette and accepts only pure red, so a darker or lighter shade counts as
// not red.
bool ShownInRed(const QLabel *label) {
    return label->palette().color(QPalette::WindowText) == QColor(0xFF, 0, 0);
}

} // namespace

namespace {

// The tests reach the limits through window and the fields through the sheet handed to act. A
// limit must be set on window before Run, because the sheet takes its texts from the held limits
// when it opens, and what OK stored can be read once Run has returned.
class SetPointTest : public WindowTest {
  protected:
    // Opens the sheet of kind, lets act work on it, and returns when the
    // sheet and its alert (if any) are gone.
    void Run(const QString &kind, const std::function<void(AlarmSetPointWindow *)> &act) {
        // act has to be registered first: the call below comes back only when the sheet is gone,
        // so nothing after it could work on the open sheet. For the same reason act must end by
        // closing the sheet, through OK, Cancel or Escape.
        WhileSheetOpen<AlarmSetPointWindow>(window, act);
        window->GetAlarmSetpoints(kind);
    }

    // Sends real key events, so the text goes through the sheet's key filter as a user's typing
    // would, which setText() would skip. An empty text just leaves the field cleared. It is static
    // so that lambdas without a captured this can call it.
    static void Type(QLineEdit *field, const QString &text) {
        field->clear();
        QTest::keyClicks(field, text);
    }
};

} // namespace

TEST_F(SetPointTest, TheFormHasEveryControlInItsPlace) {
    Run(QStringLiteral("T"), [](AlarmSetPointWindow *sheet) {
        EXPECT_EQ(sheet->size(), QSize(306, 215));
        EXPECT_TRUE(sheet->windowTitle().isEmpty());
        EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
        // A row holds the control's name, its x, y, width and height, and its text. The C beside
        // the high and low limits rests on the unit the window starts with, since this test sets
        // none; the deviation reads Degrees instead.
        const ControlPlace controls[] = {
            {"LimitTypeGroupBox", {8, 8, 289, 161}, "Temperature Alarm Setpoints"},
            {"StaticText1", {38, 62, 96, 20}, "High Limit:"},
            {"StaticText2", {38, 95, 96, 20}, "Low Limit:"},
            {"StaticText3", {38, 129, 96, 20}, "Deviation Limit:"},
            {"HiLimit", {144, 61, 80, 22}, ""},
            {"LowLimit", {144, 94, 80, 22}, ""},
            {"DevLimit", {144, 127, 80, 22}, ""},
            {"HiLimitUnit", {229, 62, 20, 20}, "C"},
            {"LowLimitUnit", {229, 96, 20, 20}, "C"},
            {"DevLimitUnit", {229, 129, 50, 20}, "Degrees"},
            {"WarningStaticText", {15, 34, 276, 17}, "Enter up to 3 digits with 1 decimal (ie. 5, -10.5, 100.1)"},
            {"OK", {228, 184, 69, 20}, "OK"},
            {"Cancel", {149, 184, 69, 20}, "Cancel"},
        };
        ExpectControlsAtTheirPlaces(sheet, controls);
        // The warning has its place and text from the start but stays hidden until a key is
        // refused. isVisibleTo() asks about the label's own hidden state, whatever the state of
        // the sheet around it.
        EXPECT_FALSE(sheet->WarningStaticText->isVisibleTo(sheet));
        EXPECT_TRUE(sheet->WarningStaticText->font().italic());
        EXPECT_EQ(sheet->WarningStaticText->font().pixelSize(), 10);
        EXPECT_EQ(sheet->HiLimit->font().pixelSize(), 12);
        EXPECT_EQ(sheet->StaticText1->toolTip(), QStringLiteral("A reading above this level will trigger an alarm."));
        EXPECT_TRUE(sheet->OK->isDefault());
        // Six characters just hold the longest form the warning describes: a sign, three digits, a
        // point and one decimal, as in -100.1.
        EXPECT_EQ(sheet->HiLimit->maxLength(), 6);
        EXPECT_EQ(sheet->HiLimit->nextInFocusChain(), sheet->LowLimit);
        EXPECT_EQ(sheet->LowLimit->nextInFocusChain(), sheet->DevLimit);

        Screenshot::Save(sheet, QStringLiteral("setpoints.png"));
        sheet->Cancel_Action();
    });
}

// ErrCount belongs to the sheet, not to a field, so the steps build on each other: one refusal in
// HiLimit, then two in LowLimit, make three. Reordering them changes the expected counts and
// colours.
TEST_F(SetPointTest, TheKeyFilterRefusesAndWarns) {
    Run(QStringLiteral("T"), [](AlarmSetPointWindow *sheet) {
        // Only the letter is refused: -1a2.5 leaves -12.5 and one error. The warning appears at
        // once, but not yet in red.
        QTest::keyClicks(sheet->HiLimit, QStringLiteral("-1a2.5"));
        EXPECT_EQ(sheet->HiLimit->text(), QStringLiteral("-12.5"));
        EXPECT_EQ(sheet->ErrCount, 1);
        EXPECT_TRUE(sheet->WarningStaticText->isVisible());
        EXPECT_FALSE(ShownInRed(sheet->WarningStaticText));

        // Editing keys and shortcuts pass: select all, then type over it.
        QTest::keyClick(sheet->HiLimit, Qt::Key_Left);
        // The cursor stood at the end, so one step left puts it between the point and the 5.
        // Backspace then removes the point, and -12.5 becomes -125.
        QTest::keyClick(sheet->HiLimit, Qt::Key_Backspace);
        EXPECT_EQ(sheet->HiLimit->text(), QStringLiteral("-125"));
        // With Control held the A must reach the field as select all, not be refused as a letter.
        // The 7 then replaces the whole text, and the count is still 1.
        QTest::keyClick(sheet->HiLimit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(sheet->HiLimit, QStringLiteral("7"));
        EXPECT_EQ(sheet->HiLimit->text(), QStringLiteral("7"));
        EXPECT_EQ(sheet->ErrCount, 1);

        // A minus in the deviation field is dropped and explained with a text of its own, but it
        // is not counted as an error.
        QTest::keyClicks(sheet->DevLimit, QStringLiteral("-3"));
        EXPECT_EQ(sheet->DevLimit->text(), QStringLiteral("3"));
        EXPECT_EQ(sheet->ErrCount, 1);
        EXPECT_EQ(sheet->WarningStaticText->text(), QStringLiteral("Deviation is an absolute value, no sign needed."));

        // Both keys are refused, the comma too, since a point is the only separator taken: 1 + 2 =
        // 3 errors. The general text replaces the one about the deviation, now in red.
        QTest::keyClicks(sheet->LowLimit, QStringLiteral("x,"));
        EXPECT_TRUE(sheet->LowLimit->text().isEmpty());
        EXPECT_EQ(sheet->ErrCount, 3);
        EXPECT_TRUE(ShownInRed(sheet->WarningStaticText));
        EXPECT_EQ(sheet->WarningStaticText->text(),
                  QStringLiteral("Enter up to 3 digits with 1 decimal (ie. 5, -10.5, 100.1)"));
        // The minus changes the wording again but neither adds to the count nor takes the red
        // away.
        QTest::keyClicks(sheet->DevLimit, QStringLiteral("-"));
        EXPECT_EQ(sheet->WarningStaticText->text(), QStringLiteral("Deviation is an absolute value, no sign needed."));
        EXPECT_TRUE(ShownInRed(sheet->WarningStaticText));
        EXPECT_EQ(sheet->ErrCount, 3);
        sheet->Cancel_Action();
    });
}

namespace {

struct SetPointCase {
    const char *name;
    const char *kind;
    const char *unit;
    // Temperatures and dew points are held in Celsius whatever the unit, humidity in percent.
    // kUnsetValue marks a limit that is not set.
    std::array<double, 3> held; // high, low, deviation, before
    // An unset limit shows as an empty field, while a low limit of 0 shows as "0".
    std::array<const char *, 3> shown;
    // An empty string is not the same as nullptr: it clears the field, so OK stores that limit as
    // unset.
    std::array<const char *, 3> typed;           // nullptr: left as shown
    std::optional<std::array<double, 3>> stored; // none: the alert, nothing stored
};

// GoogleTest finds this by the argument's type and prints the case's name in place of its raw
// bytes. It has to stay in the namespace of SetPointCase.
void PrintTo(const SetPointCase &c, std::ostream *out) {
    *out << c.name;
}

class SetPoints : public SetPointTest, public testing::WithParamInterface<SetPointCase> {
  protected:
    // Returns the addresses of the window's own limits, in the order high, low, deviation, so a
    // test can set them before the sheet opens and read them after it closes.
    std::array<double *, 3> Limits(const char *kind) {
        // Going through string_view compares the characters; == on two const char pointers would
        // compare addresses.
        if (std::string_view(kind) == "H") {
            return {&window->RHAlarmHiLimit, &window->RHAlarmLowLimit, &window->RHAlarmDevLimit};
        }
        if (std::string_view(kind) == "D") {
            return {&window->DPAlarmHiLimit, &window->DPAlarmLowLimit, &window->DPAlarmDevLimit};
        }
        // The unknown kind X ends here as well, so its case watches the temperature limits and
        // expects them untouched.
        return {&window->TempAlarmHiLimit, &window->TempAlarmLowLimit, &window->TempAlarmDevLimit};
    }
};

} // namespace

TEST_P(SetPoints, ShowAndStore) {
    const SetPointCase &c = GetParam();
    // Must be set before the sheet opens, as it decides in which unit the fields show the limits
    // and how OK reads them back.
    window->Unit = QString::fromLatin1(c.unit);
    const std::array<double *, 3> limits = Limits(c.kind);
    for (std::size_t i = 0; i < 3; i++) {
        *limits[i] = c.held[i];
    }
    Run(QString::fromLatin1(c.kind), [&c](AlarmSetPointWindow *sheet) {
        // The same order as held, shown, typed and stored, because one index runs through them
        // all.
        const std::array<QLineEdit *, 3> fields{sheet->HiLimit, sheet->LowLimit, sheet->DevLimit};
        for (std::size_t i = 0; i < 3; i++) {
            EXPECT_EQ(fields[i]->text(), QString::fromUtf8(c.shown[i])) << "field " << i;
            if (c.typed[i] != nullptr) {
                SetPointTest::Type(fields[i], QString::fromUtf8(c.typed[i]));
            }
        }
        QTest::mouseClick(sheet->OK, Qt::LeftButton);
    });

    // A refused sheet must leave all three limits as held, the valid entries included: in
    // EqualLimitsAreRefused the deviation typed as 4 stays at 1.
    const std::array<double, 3> expected = c.stored.value_or(c.held);
    for (std::size_t i = 0; i < 3; i++) {
        EXPECT_DOUBLE_EQ(*limits[i], expected[i]) << "limit " << i;
    }
    EXPECT_EQ(AlertMessages(), c.stored ? std::vector<QString>{} : std::vector<QString>{kLimitsAlert});
}

// Five ninths, to turn Fahrenheit into Celsius: (212 - 32) * 5/9 = 100 and (-40 - 32) * 5/9 = -40.
// A deviation is a difference and is stored without this conversion.
constexpr double kFiveNinths = 0.5555555555555556;

// OK stores what the fields show, not the number held before: 20.2777777 shows as 20.3 and is
// stored as 20.3, and 20.3 °C is 68.54 °F, shows as 68.5 and comes back as 20.277... °C. Humidity
// entries end between 0 and 100 here: 150 becomes 100 and -20 becomes 20. The case names become
// part of the test names, so they must be unique and hold letters, digits or underscores only.
INSTANTIATE_TEST_SUITE_P(
    Limits, SetPoints,
    testing::Values(
        SetPointCase{"CelsiusRestoresWhatItShows",
                     "T",
                     "C",
                     {20.2777777, kUnsetValue, 2.0},
                     {"20.3", "", "2"},
                     {nullptr, nullptr, nullptr},
                     {{20.3, kUnsetValue, 2.0}}},
        SetPointCase{"FahrenheitShownAndStoredBack",
                     "T",
                     "F",
                     {20.3, kUnsetValue, 2.0},
                     {"68.5", "", "2"},
                     {nullptr, nullptr, nullptr},
                     {{(68.5 - 32) * kFiveNinths, kUnsetValue, 2.0}}},
        SetPointCase{"FahrenheitEntry",
                     "D",
                     "F",
                     {kUnsetValue, kUnsetValue, kUnsetValue},
                     {"", "", ""},
                     {"212", "-40", "2"},
                     {{(212 - 32) * kFiveNinths, (-40 - 32) * kFiveNinths, 2.0}}},
        SetPointCase{"ALowLimitOfZeroShowsAndStays",
                     "T",
                     "C",
                     {kUnsetValue, 0.0, kUnsetValue},
                     {"", "0", ""},
                     {nullptr, nullptr, nullptr},
                     {{kUnsetValue, 0.0, kUnsetValue}}},
        // A Fahrenheit text longer than the field's six characters is kept whole.
        SetPointCase{"ALongShownLimitIsNotCut",
                     "T",
                     "F",
                     {kUnsetValue, (-1000.5 - 32) * kFiveNinths, kUnsetValue},
                     {"", "-1000.5", ""},
                     {nullptr, nullptr, nullptr},
                     {{kUnsetValue, (-1000.5 - 32) * kFiveNinths, kUnsetValue}}},
        SetPointCase{"HighAloneSkipsTheOrderCheck",
                     "T",
                     "C",
                     {kUnsetValue, 5.0, kUnsetValue},
                     {"", "5", ""},
                     {"30", "", ""},
                     {{30.0, kUnsetValue, kUnsetValue}}},
        SetPointCase{"ADeviationOfZeroIsUnset",
                     "T",
                     "C",
                     {kUnsetValue, kUnsetValue, 3.0},
                     {"", "", "3"},
                     {nullptr, nullptr, "0"},
                     {{kUnsetValue, kUnsetValue, kUnsetValue}}},
        SetPointCase{"HumidityCapsAndDropsSigns",
                     "H",
                     "F",
                     {kUnsetValue, kUnsetValue, kUnsetValue},
                     {"", "", ""},
                     {"150", "-20", "5"},
                     {{100.0, 20.0, 5.0}}},
        SetPointCase{
            "EqualLimitsAreRefused", "T", "C", {25.0, 5.0, 1.0}, {"25", "5", "1"}, {"10", "10", "4"}, std::nullopt},
        SetPointCase{"ALoneMinusIsNoNumber",
                     "T",
                     "C",
                     {25.0, 5.0, 1.0},
                     {"25", "5", "1"},
                     {"-", nullptr, nullptr},
                     std::nullopt},
        SetPointCase{"ALonePointIsNoNumber",
                     "H",
                     "C",
                     {60.0, 20.0, 1.0},
                     {"60", "20", "1"},
                     {nullptr, nullptr, "."},
                     std::nullopt},
        SetPointCase{"AMinusAfterDigitsIsNoNumber",
                     "D",
                     "C",
                     {25.0, 5.0, 1.0},
                     {"25", "5", "1"},
                     {nullptr, "1-2", nullptr},
                     std::nullopt},
        SetPointCase{"AnUnknownKindStoresNothing",
                     "X",
                     "C",
                     {25.0, 5.0, 1.0},
                     {"", "", ""},
                     {"30", "", ""},
                     {{25.0, 5.0, 1.0}}}),
    [](const testing::TestParamInfo<SetPointCase> &info) { return std::string(info.param.name); });

// In a locale with a decimal comma the fields still show a point, the only
// separator they take, and OK stores what they showed.
TEST_F(SetPointTest, TheUsersLocaleChangesNoLimit) {
    // The default locale holds for the whole process and must change before the sheet opens.
    // Formatted by it, 20.5 would read 20,5, with a comma the key filter refuses.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    window->TempAlarmHiLimit = 20.5;
    window->TempAlarmLowLimit = -3.5;
    Run(QStringLiteral("T"), [](AlarmSetPointWindow *sheet) {
        EXPECT_EQ(sheet->HiLimit->text(), QStringLiteral("20.5"));
        EXPECT_EQ(sheet->LowLimit->text(), QStringLiteral("-3.5"));
        QTest::mouseClick(sheet->OK, Qt::LeftButton);
    });
    // Set back here so that later tests in the same process do not run under the German locale.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Exact comparison works because the limits are in Celsius, so nothing is converted, and 20.5
    // and -3.5 have exact binary forms.
    EXPECT_EQ(window->TempAlarmHiLimit, 20.5);
    EXPECT_EQ(window->TempAlarmLowLimit, -3.5);
    EXPECT_TRUE(AlertMessages().empty());
}

TEST_F(SetPointTest, CancelKeepsEveryLimit) {
    window->TempAlarmHiLimit = 25.0;
    Run(QStringLiteral("T"), [](AlarmSetPointWindow *sheet) {
        // A valid new limit, then a refused key that brings up the warning: leaving with Escape
        // must drop the first and raise no alert for the second.
        Type(sheet->HiLimit, QStringLiteral("30"));
        QTest::keyClicks(sheet->LowLimit, QStringLiteral("q"));
        QTest::keyClick(sheet->HiLimit, Qt::Key_Escape);
    });
    EXPECT_EQ(window->TempAlarmHiLimit, 25.0);
    EXPECT_TRUE(AlertMessages().empty());
}

// Pasting passes the key filter; what it brings must still be a number.
TEST_F(SetPointTest, PastedTextThatIsNoNumberStoresNothing) {
    window->TempAlarmHiLimit = 25.0;
    Run(QStringLiteral("T"), [](AlarmSetPointWindow *sheet) {
        // A common number parser would read 3e1 as 30. The limit staying at 25 shows that the
        // exponent form is refused.
        QApplication::clipboard()->setText(QStringLiteral("3e1"));
        sheet->HiLimit->clear();
        QTest::keyClick(sheet->HiLimit, Qt::Key_V, Qt::ControlModifier);
        // Makes sure the paste arrived; otherwise the alert below could have another cause.
        EXPECT_EQ(sheet->HiLimit->text(), QStringLiteral("3e1"));
        QTest::mouseClick(sheet->OK, Qt::LeftButton);
    });
    EXPECT_EQ(window->TempAlarmHiLimit, 25.0);
    EXPECT_EQ(AlertMessages(), std::vector<QString>{kLimitsAlert});
}

// As in any Qt dialog: Return and keypad Enter press the focused button, and
// OK from a field.
TEST_F(SetPointTest, ReturnPressesTheFocusedButtonElseOK) {
    // The control that has the focus, then the button that Return must press.
    const ReturnCase cases[] = {
        {"OK", "OK"},
        {"Cancel", "Cancel"},
        {"HiLimit", "OK"},
    };
    // The helper gets a function that opens the sheet, so it need not know of kinds; H is just one
    // that has a form.
    ExpectReturnPresses<AlarmSetPointWindow>(
        cases, [this](const std::function<void(AlarmSetPointWindow *)> &act) { Run(QStringLiteral("H"), act); });
}

TEST_F(SetPointTest, EachSetAlarmsButtonOpensItsKind) {
    window->AlarmTempEnabled = window->AlarmRHEnabled = window->AlarmDPEnabled = true;
    const struct {
        QToolButton *button;
        const char *caption;
    } buttons[] = {
        {window->TempAlarmSetButton, "Temperature Alarm Setpoints"},
        {window->RHAlarmSetButton, "Relative Humidity Alarm Setpoints"},
        {window->DPAlarmSetButton, "Dewpoint Alarm Setpoints"},
    };
    for (const auto &b : buttons) {
        SCOPED_TRACE(b.caption);
        // Copied out while the sheet is open, since the sheet is gone when the comparison runs. It
        // starts empty on each pass, so a button that opens nothing fails the test.
        QString caption;
        // Registered anew before each click, for the sheet that this click opens.
        WhileSheetOpen<AlarmSetPointWindow>(window, [&caption](AlarmSetPointWindow *sheet) {
            caption = sheet->LimitTypeGroupBox->title();
            sheet->Cancel_Action();
        });
        b.button->click();
        EXPECT_EQ(caption, QString::fromLatin1(b.caption));
    }
}
