/*
 * Checks the window as it is built, then how it answers the keyboard and the Edit menu. The first
 * tests take no sample: they compare places, texts, start values and menu items with fixed tables.
 * The later ones depend on which widget has the focus, so those using the Edit menu activate the
 * window and wait for the focus before they trigger anything. The menu bar is reached through
 * MenuBar1::Shared, which must be the bar the window itself shows. ButtonsPressedBy sends one key
 * and reports which push buttons it clicked.
 */
#include "ControlPlaces.h"
#include "MenuBar1.h"
#include "OKCancelDialog.h"
#include "ReturnKeys.h"
#include "WindowFixture.h"

#include <QAction>
#include <string>
#include <vector>

TEST_F(WindowTest, EveryControlIsFoundByNameAtItsPlace) {
    // Each entry is a name with x, y, width and height within the central widget. StartStop, for
    // instance, ends at 218 + 69 = 287 across and 456 + 20 = 476 down, inside the form's 306 by
    // 488.
    const ControlPlace form[] = {
        {"TempGroupBox", {14, 109, 273, 70}},
        {"TempUI", {30, 135, 101, 35}},
        {"TempUnit", {137, 135, 30, 35}},
        {"TempAlarmSetButton", {190, 140, 67, 26}},
        {"RHGroupBox", {14, 186, 273, 70}},
        {"RHUI", {30, 212, 101, 35}},
        {"StaticText3", {137, 212, 30, 35}},
        {"RHAlarmSetButton", {190, 217, 67, 26}},
        {"DPGroupBox", {14, 263, 273, 70}},
        {"DewPtUI", {30, 290, 101, 35}},
        {"DPUnit", {137, 290, 30, 35}},
        {"DPAlarmSetButton", {190, 294, 67, 26}},
        {"SamplingIntervalSelector", {133, 391, 103, 20}},
        {"StaticText1", {16, 391, 115, 20}},
        {"StartStop", {218, 456, 69, 20}},
        {"TempUnitSelector", {133, 423, 103, 20}},
        {"StaticText2", {16, 423, 115, 20}},
        {"SampleGroupBox", {14, 63, 273, 41}},
        {"LastSampled", {25, 81, 262, 20}},
        {"StatusGroupBox", {13, 339, 169, 41}},
        {"SampleStatus", {24, 357, 142, 20}},
        {"ErrorCount", {201, 357, 28, 20}},
        {"ErrCountGroupBox", {190, 339, 100, 41}},
        {"SensorNameGroupBox", {14, 7, 274, 52}},
        {"ZOLMName", {25, 30, 246, 22}},
        {"Logging", {119, 456, 69, 20}},
        {"Alarms", {19, 456, 69, 20}},
    };
    ExpectControlsAtTheirPlaces(window->centralWidget(), form);
    // The timer has no place on the form, so it is looked up by name apart from the table.
    EXPECT_NE(window->findChild<SamplingTimer *>(QStringLiteral("SamplingTimer")), nullptr);
}

TEST_F(WindowTest, HasAFixedSizeAndItsFormsFirstTexts) {
    // Measured on the central widget, which leaves the menu bar's height out of the form's size.
    EXPECT_EQ(window->centralWidget()->size(), QSize(306, 488));
    // Equal limits are what keep the user from resizing the window.
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Vapomon"));
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(window->StartStop->text(), QStringLiteral("Start"));
    EXPECT_EQ(window->ZOLMName->maxLength(), 32);
    EXPECT_EQ(window->TempUI->font().pixelSize(), 24);
    EXPECT_EQ(window->SampleStatus->font().pixelSize(), 10);
    EXPECT_EQ(window->SampleStatus->toolTip(), QStringLiteral("Last Status Message"));
    EXPECT_EQ(window->ErrorCount->toolTip(), QStringLiteral("Error count"));
    for (QToolButton *button : {window->TempAlarmSetButton, window->RHAlarmSetButton, window->DPAlarmSetButton}) {
        // isVisibleTo asks whether the button would show if the window did, so the answer does not
        // hinge on the window being on screen.
        EXPECT_FALSE(button->isVisibleTo(window)) << button->objectName().toStdString();
    }
}

TEST_F(WindowTest, OpensWithItsStartValues) {
    EXPECT_EQ(window->TempC, kUnsetValue);
    EXPECT_EQ(window->LastDewPtF, kUnsetValue);
    EXPECT_EQ(window->Unit, QStringLiteral("C"));
    // No sample has been taken, so the status is -1 and the last sample's date lies in 1900.
    EXPECT_EQ(window->LastSampleStatusResult, -1);
    EXPECT_EQ(window->SampleErrorCount, 0);
    EXPECT_EQ(window->LastSample.date().year(), 1900);
    EXPECT_TRUE(window->SensorName.isEmpty());

    QComboBox *intervals = window->SamplingIntervalSelector;
    ASSERT_EQ(intervals->count(), 12);
    EXPECT_EQ(intervals->itemText(0), QStringLiteral("5 Seconds"));
    // The item data is the period in milliseconds: 12 hours are 12 * 3600 * 1000 = 43200000, which
    // still fits an int. Index 4, selected at the start, must agree with the timer's 60000.
    EXPECT_EQ(intervals->itemData(0).toInt(), 5000);
    EXPECT_EQ(intervals->itemText(11), QStringLiteral("12 hours"));
    EXPECT_EQ(intervals->itemData(11).toInt(), 43200000);
    EXPECT_EQ(intervals->currentIndex(), 4);
    EXPECT_EQ(window->samplingTimer->Period(), 60000);
    EXPECT_EQ(window->samplingTimer->Mode(), SamplingTimer::kModeOff);
    // Qt's default coarse timer may be off by 5 percent, up to 3 seconds at this period.
    EXPECT_TRUE(window->samplingTimer->timerType() == Qt::PreciseTimer);
}

TEST_F(WindowTest, MenusHoldTheirItemsWithNewAndOpenDisabled) {
    MenuBar1 *menus = MenuBar1::Shared();
    EXPECT_EQ(window->menuBar(), menus);
    for (const char *name : {"FileNew", "FileOpen", "FilePreferences", "FileQuit", "EditUndo", "UntitledMenu0",
                             "EditCut", "EditCopy", "EditPaste", "EditClear", "AppleAbout"}) {
        EXPECT_NE(menus->Item(QString::fromLatin1(name)), nullptr) << name;
    }
    EXPECT_FALSE(menus->FileNew->isEnabled());
    EXPECT_FALSE(menus->FileOpen->isEnabled());
    EXPECT_TRUE(menus->FilePreferences->isEnabled());
    EXPECT_EQ(menus->AppleAbout->text(), QStringLiteral("About Vapomon..."));
    EXPECT_EQ(menus->FileQuit->shortcut(), QKeySequence(QStringLiteral("Ctrl+Q")));
    EXPECT_TRUE(menus->UntitledMenu0->isSeparator());
    EXPECT_TRUE(menus->UntitledMenu0->shortcut().isEmpty());
}

TEST_F(WindowTest, EditMenuActsOnTheFocusedNameField) {
    window->activateWindow();
    window->ZOLMName->setFocus();
    // Focus arrives through the event loop, not at the call of setFocus, and the Edit items act on
    // the widget that has it. Cut then leaves the text on the clipboard, where Paste finds it.
    ASSERT_TRUE(RunUntil([this] { return window->ZOLMName->hasFocus(); }));
    QTest::keyClicks(window->ZOLMName, QStringLiteral("Cellar"));
    window->ZOLMName->selectAll();
    MenuBar1::Shared()->EditCut->trigger();
    EXPECT_TRUE(window->ZOLMName->text().isEmpty());
    MenuBar1::Shared()->EditPaste->trigger();
    EXPECT_EQ(window->ZOLMName->text(), QStringLiteral("Cellar"));
}

TEST_F(WindowTest, ClearRemovesTheSelectionOnly) {
    window->activateWindow();
    window->ZOLMName->setFocus();
    ASSERT_TRUE(RunUntil([this] { return window->ZOLMName->hasFocus(); }));
    window->ZOLMName->setText(QStringLiteral("Cellar"));
    // With the cursor before the "C", an EditClear that worked like the Delete key would remove
    // that letter.
    window->ZOLMName->setCursorPosition(0);
    MenuBar1::Shared()->EditClear->trigger();
    EXPECT_EQ(window->ZOLMName->text(), QStringLiteral("Cellar")) << "nothing selected, nothing cleared";

    // Three characters from index 1 are "ell", which leaves "Car".
    window->ZOLMName->setSelection(1, 3);
    MenuBar1::Shared()->EditClear->trigger();
    EXPECT_EQ(window->ZOLMName->text(), QStringLiteral("Car"));
}

namespace {

// The names of the window's push buttons that pressing key on control, with
// the focus there, clicked; a sheet a button opens is cancelled at once.
std::vector<std::string> ButtonsPressedBy(Vapomon *window, QWidget *control, const ReturnKey &key) {
    std::vector<std::string> pressed;
    std::vector<QMetaObject::Connection> spies;
    for (QPushButton *button : {window->StartStop, window->Logging, window->Alarms}) {
        // Adds the name at each click, so a button pressed twice appears twice in the result.
        spies.push_back(QObject::connect(button, &QPushButton::clicked, [&pressed, button] {
            pressed.push_back(button->objectName().toStdString());
        }));
    }
    // Logging and Alarms open sheets that would otherwise stay open and take the later keys. The
    // timer repeats because the moment a sheet appears is not known; the cast gives null while no
    // such sheet is active, and that tick does nothing.
    QTimer canceller;
    QObject::connect(&canceller, &QTimer::timeout, [] {
        if (auto *sheet = qobject_cast<OKCancelDialog *>(QApplication::activeModalWidget())) {
            sheet->Cancel_Action();
        }
    });
    canceller.start(10);
    EXPECT_TRUE(PressWithFocus(control, key));
    // These connections have no receiver object and would last as long as the buttons, while their
    // lambdas refer to the local vector. The caller clicks StartStop after this function returns,
    // so they must be cut here.
    for (const QMetaObject::Connection &spy : spies) {
        QObject::disconnect(spy);
    }
    return pressed;
}

} // namespace

// As in a dialog: Return and keypad Enter press the focused push button, and
// the default button StartStop wherever else the focus is.
TEST_F(WindowTest, ReturnPressesTheFocusedButtonElseStartStop) {
    const struct {
        const char *name;
        QWidget *control;
        const char *pressed;
    } focuses[] = {
        {"the window", window, "StartStop"},
        {"the name field", window->ZOLMName, "StartStop"},
        {"the interval list", window->SamplingIntervalSelector, "StartStop"},
        {"StartStop", window->StartStop, "StartStop"},
        {"Logging", window->Logging, "Logging"},
        {"Alarms", window->Alarms, "Alarms"},
    };
    Plug();
    for (const auto &focus : focuses) {
        for (const ReturnKey &key : kReturnKeys) {
            SCOPED_TRACE(std::string(focus.name) + ", " + key.name);
            // Compares the whole list, so a second click or a second button fails as surely as the
            // wrong one.
            EXPECT_EQ(ButtonsPressedBy(window, focus.control, key), std::vector<std::string>{focus.pressed});
            // A press of StartStop has started sampling. It is stopped again so that each key
            // meets the same state; after Logging and Alarms there is nothing to stop.
            if (window->StartStop->text() == QStringLiteral("Stop")) {
                window->StartStop->click();
            }
            EXPECT_EQ(window->StartStop->text(), QStringLiteral("Start"));
        }
    }
}

// The name's length limit counts UTF-16 units: a cut must never leave half
// of a character in the field, whether the text is set or typed.
TEST_F(WindowTest, TheNameFieldKeepsWholeCharactersAtItsLimit) {
    // Four bytes in UTF-8, one character, two UTF-16 units.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    QString name = QStringLiteral("a");
    for (int i = 0; i < 16; i++) {
        name += emoji;
    }
    window->ZOLMName->setText(name);
    const QString shown = window->ZOLMName->text();
    // The name has 1 + 16 * 2 = 33 units and the limit is 32. Unit 32 is the first half of the
    // last emoji, so the cut moves back to 31, after the fifteenth.
    EXPECT_EQ(shown, name.left(31));

    // With 31 units in the field there is room for one more, half an emoji. The insertion must
    // therefore leave the text unchanged.
    window->ZOLMName->setText(QStringLiteral("b").repeated(31));
    window->ZOLMName->setCursorPosition(31);
    window->ZOLMName->insert(emoji);
    EXPECT_EQ(window->ZOLMName->text(), QStringLiteral("b").repeated(31));
}
