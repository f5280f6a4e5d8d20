// The alarm options sheet driven by objectName: its form, what it shows of
// the window's settings, what OK and Cancel leave, the address filter and
// the program chosen through the chooser's answer hook.
#include "AlarmOptionsWindow.h"
#include "ControlPlaces.h"
#include "KeyDownCharacter.h"
#include "ProgramChooser.h"
#include "ReturnKeys.h"
#include "SheetFixture.h"
#include "Screenshot.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QTabWidget>
#include <span>

namespace {

const QString kMailDisabledTip =
    QStringLiteral("Disabled since the email server (SMTP) settings in Preferences are incomplete.");

// Each test puts settings into the window, works the sheet through Run and then reads the settings
// back from the window. A change made in the sheet counts only if it arrives there.
class AlarmOptionsTest : public WindowTest {
  protected:
    // The flag is a global and outlives the window. Tests that need incomplete mail settings do
    // not set it themselves; they rely on finding it false, in whatever order the tests run.
    void TearDown() override {
        globals::gSMTPGoodToGo = false;
        WindowTest::TearDown();
    }

    // The action is registered first, because GetAlarmActions opens the sheet and the action has
    // to run while it is open. When Run returns the sheet is done with, so the tests check the
    // window's settings straight after it.
    void Run(const std::function<void(AlarmOptionsWindow *)> &act) {
        WhileSheetOpen<AlarmOptionsWindow>(window, act);
        window->GetAlarmActions();
    }

    // Static, so that the lambdas can call it without capturing the fixture.
    static void PressOK(AlarmOptionsWindow *sheet) { QTest::mouseClick(sheet->OK, Qt::LeftButton); }
};

} // namespace

// The function takes a bare key event, so no window is needed. Ctrl, Alt and Meta suppress the
// character even when the event carries text: Ctrl+A brings \x01 and still yields nothing. Shift
// does not. Arrows carry no text but yield 28 to 31 for left, right, up and down, and Shift+Tab
// yields 9, the tab character.
TEST(KeyDownCharacter, SeesOnlyKeysWithTextAndTheArrows) {
    const struct {
        const char *name;
        int key;
        Qt::KeyboardModifiers modifiers;
        QString text;
        // Empty when the key yields no character, which is different from yielding a character of
        // value 0.
        std::optional<QChar> seen;
    } cases[] = {
        {"a letter", Qt::Key_A, Qt::NoModifier, QStringLiteral("a"), QChar('a')},
        {"a capital", Qt::Key_A, Qt::ShiftModifier, QStringLiteral("A"), QChar('A')},
        {"Ctrl+A", Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01"), std::nullopt},
        {"Alt+X", Qt::Key_X, Qt::AltModifier, QStringLiteral("x"), std::nullopt},
        {"Meta+X", Qt::Key_X, Qt::MetaModifier, QStringLiteral("x"), std::nullopt},
        {"Home", Qt::Key_Home, Qt::NoModifier, QString(), std::nullopt},
        {"Delete", Qt::Key_Delete, Qt::NoModifier, QString(), std::nullopt},
        {"Left", Qt::Key_Left, Qt::NoModifier, QString(), QChar(28)},
        {"Shift+Right", Qt::Key_Right, Qt::ShiftModifier, QString(), QChar(29)},
        {"Up", Qt::Key_Up, Qt::NoModifier, QString(), QChar(30)},
        {"Down", Qt::Key_Down, Qt::NoModifier, QString(), QChar(31)},
        {"Ctrl+Left", Qt::Key_Left, Qt::ControlModifier, QString(), std::nullopt},
        {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, QString(), QChar(9)},
        {"Return", Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), QChar(13)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers, c.text);
        EXPECT_EQ(KeyDownCharacter(event), c.seen);
    }
}

TEST_F(AlarmOptionsTest, TheFormHasEveryControlInItsPlace) {
    globals::gSMTPGoodToGo = true; // the screenshot shows the e-mail controls in use
    Run([](AlarmOptionsWindow *sheet) {
        EXPECT_EQ(sheet->size(), QSize(306, 448));
        EXPECT_TRUE(sheet->windowTitle().isEmpty());
        EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
        // Each row gives an objectName, a rectangle as x, y, width and height, and the text. OK,
        // for instance, runs from 233 to 302 in a sheet 306 wide.
        const ControlPlace controls[] = {
            {"GroupBox1", {8, 6, 289, 137}, "Enable Alarms"},
            {"EnableTempAlarmCheckbox", {35, 32, 168, 20}, "Temperature"},
            {"EnableRHAlarmCheckbox", {35, 60, 168, 20}, "Relative Humidity"},
            {"EnableDPAlarmCheckbox", {35, 88, 80, 20}, "Dew Point"},
            {"EnableErrAlarmCheckBox", {35, 116, 168, 20}, "ZOLM Sampling Errors"},
            {"OK", {233, 413, 69, 20}, "OK"},
            {"Cancel", {153, 413, 69, 20}, "Cancel"},
            {"GroupBox2", {8, 155, 289, 244}, "Alarm Actions"},
            {"AlarmActionsTabPanel", {20, 178, 266, 208}, ""},
        };
        ExpectControlsAtTheirPlaces(sheet, controls);
        // A page's controls have their places once their tab is shown.
        const ControlPlace emailTab[] = {
            {"EmailAddress", {129, 259, 146, 21}, ""},
            {"EmailAdddressStaticText", {34, 260, 88, 20}, "Send Email To:"},
            {"EmailSubjStaticText", {34, 305, 88, 20}, "Subject:"},
            {"EmailSubject", {90, 304, 185, 21}, ""},
            {"SendEmailCheckBox", {34, 222, 238, 20}, "Send Email on Alarm"},
        };
        const ControlPlace programTab[] = {
            {"LaunchProgramCheckBox", {43, 232, 238, 20}, "Launch External Program on Alarm"},
            {"ChooseProgram", {43, 264, 104, 20}, "Choose File..."},
            {"ProgramFilePath", {50, 302, 216, 20}, ""},
        };
        const ControlPlace miscTab[] = {
            {"ChangeIconCheckBox", {48, 237, 215, 20}, "Change Dock Icon on Alarm"},
            {"AlarmsAsErrorsCheckBox", {48, 274, 215, 20}, "Treat Alarms as Errors"},
        };
        // In the order of the tabs, since one index selects both the page and its list. The spans
        // only refer to the arrays above, which differ in length.
        const std::span<const ControlPlace> tabs[] = {emailTab, programTab, miscTab};
        for (int tab = 0; tab < 3; tab++) {
            SCOPED_TRACE(tab);
            sheet->AlarmActionsTabPanel->setCurrentIndex(tab);
            ExpectControlsAtTheirPlaces(sheet, tabs[tab]);
        }
        QTabWidget *panel = sheet->AlarmActionsTabPanel;
        ASSERT_EQ(panel->count(), 3);
        EXPECT_EQ(panel->tabText(0), QStringLiteral("Email"));
        EXPECT_EQ(panel->tabText(1), QStringLiteral("External Program"));
        EXPECT_EQ(panel->tabText(2), QStringLiteral("Misc"));
        // A limit on typing only; a longer subject already stored must survive, as the next test
        // shows.
        EXPECT_EQ(sheet->EmailSubject->maxLength(), 64);
        EXPECT_EQ(sheet->EmailAddress->font().pixelSize(), 12);
        EXPECT_TRUE(sheet->OK->isDefault());
        // Launching is off in a new window, and the button follows that checkbox.
        EXPECT_FALSE(sheet->ChooseProgram->isEnabled());

        // The loop ended on the third tab; the picture is to show the e-mail page.
        panel->setCurrentIndex(0);
        Screenshot::Save(sheet, QStringLiteral("alarm-options.png"));
        // Leaves the sheet without storing anything.
        sheet->Cancel_Action();
    });
}

TEST_F(AlarmOptionsTest, OKWithoutChangesKeepsEverySetting) {
    // Needed for the mail setting to survive: with incomplete settings the sheet unticks it, and
    // OK would store it as off.
    globals::gSMTPGoodToGo = true;
    // Relative humidity and the icon change stay off while the others are on, so a setting that is
    // stored in the wrong place can show up.
    window->AlarmTempEnabled = window->AlarmDPEnabled = window->AlarmErrEnabled = true;
    window->AlarmEmailEnabled = true;
    window->AlarmEmailAddress = QStringLiteral("ops@example.org , night@example.org");
    // Longer than a subject can be typed: stored back whole.
    window->AlarmEmailSubject = QString(70, QLatin1Char('s'));
    window->AlarmLaunchExternalEnabled = true;
    // The window keeps the full path, while the sheet shows only the file name, here "true". OK
    // must store the path and not the text shown.
    window->AlarmProgramFolderItem = QStringLiteral("/usr/bin/true");
    window->AlarmAsErrorEnabled = true;
    Run([](AlarmOptionsWindow *sheet) {
        EXPECT_TRUE(sheet->EnableTempAlarmCheckbox->isChecked());
        EXPECT_FALSE(sheet->EnableRHAlarmCheckbox->isChecked());
        EXPECT_TRUE(sheet->SendEmailCheckBox->isEnabled());
        EXPECT_TRUE(sheet->SendEmailCheckBox->toolTip().isEmpty());
        EXPECT_EQ(sheet->EmailAddress->toolTip(),
                  QStringLiteral("Please separate multiple email addresses with a comma."));
        EXPECT_TRUE(sheet->SendEmailCheckBox->isChecked());
        EXPECT_EQ(sheet->ProgramFilePath->text(), QStringLiteral("true"));
        EXPECT_TRUE(sheet->ChooseProgram->isEnabled());
        PressOK(sheet);
    });
    EXPECT_TRUE(window->AlarmTempEnabled);
    EXPECT_FALSE(window->AlarmRHEnabled);
    EXPECT_TRUE(window->AlarmDPEnabled);
    EXPECT_TRUE(window->AlarmErrEnabled);
    EXPECT_TRUE(window->AlarmEmailEnabled);
    EXPECT_EQ(window->AlarmEmailAddress, QStringLiteral("ops@example.org , night@example.org"));
    // The field holds at most 64 characters, so storing its text would cut the subject from 70 to
    // 64. An untouched subject has to come back from what was stored.
    EXPECT_EQ(window->AlarmEmailSubject, QString(70, QLatin1Char('s')));
    EXPECT_TRUE(window->AlarmLaunchExternalEnabled);
    EXPECT_EQ(window->AlarmProgramFolderItem, QStringLiteral("/usr/bin/true"));
    EXPECT_FALSE(window->AlarmChangeIconEnabled);
    EXPECT_TRUE(window->AlarmAsErrorEnabled);
    // isVisibleTo asks whether the button would show if the window did, so the result does not
    // depend on the window being on screen. Each button follows its own alarm's setting.
    EXPECT_TRUE(window->TempAlarmSetButton->isVisibleTo(window));
    EXPECT_FALSE(window->RHAlarmSetButton->isVisibleTo(window));
    EXPECT_TRUE(window->DPAlarmSetButton->isVisibleTo(window));
}

// The mail flag is left at false here, which makes the settings incomplete.
TEST_F(AlarmOptionsTest, IncompleteMailSettingsTurnAlarmMailOff) {
    window->AlarmEmailEnabled = true;
    window->AlarmEmailAddress = QStringLiteral("ops@example.org");
    Run([](AlarmOptionsWindow *sheet) {
        for (QWidget *control :
             std::initializer_list<QWidget *>{sheet->SendEmailCheckBox, sheet->EmailSubject, sheet->EmailAddress}) {
            SCOPED_TRACE(control->objectName().toStdString());
            EXPECT_FALSE(control->isEnabled());
            EXPECT_EQ(control->toolTip(), kMailDisabledTip);
        }
        EXPECT_FALSE(sheet->EmailAdddressStaticText->isEnabled());
        EXPECT_FALSE(sheet->EmailSubjStaticText->isEnabled());
        EXPECT_FALSE(sheet->SendEmailCheckBox->isChecked());
        // The stored address is still shown in the disabled field, so OK can write it back
        // unchanged.
        EXPECT_EQ(sheet->EmailAddress->text(), QStringLiteral("ops@example.org"));
        // Disabling a field stops typing but not setText, so this shows that OK stores the subject
        // even while mail is unavailable.
        sheet->EmailSubject->setText(QStringLiteral("Cellar"));
        PressOK(sheet);
    });
    // The window had mail turned on; the sheet unticked the box when it opened, and OK stored
    // that.
    EXPECT_FALSE(window->AlarmEmailEnabled);
    EXPECT_EQ(window->AlarmEmailAddress, QStringLiteral("ops@example.org"));
    EXPECT_EQ(window->AlarmEmailSubject, QStringLiteral("Cellar"));
}

// The box is ticked while an address is present, and the address is removed afterwards. The check
// therefore has to be made on OK, not only at the tick. The empty address replaces the stored one
// as well.
TEST_F(AlarmOptionsTest, MailTickedWithoutAnAddressIsTurnedOff) {
    globals::gSMTPGoodToGo = true;
    window->AlarmEmailAddress = QStringLiteral("ops@example.org");
    Run([](AlarmOptionsWindow *sheet) {
        sheet->SendEmailCheckBox->click();
        sheet->EmailAddress->clear();
        PressOK(sheet);
    });
    EXPECT_FALSE(window->AlarmEmailEnabled);
    EXPECT_TRUE(window->AlarmEmailAddress.isEmpty());
}

TEST_F(AlarmOptionsTest, TheAddressFieldTakesOnlyAddressCharacters) {
    globals::gSMTPGoodToGo = true;
    Run([](AlarmOptionsWindow *sheet) {
        // Eleven of these characters must be dropped: the space, both angle brackets, the quote,
        // both parentheses, the colon, the semicolon, both square brackets and the backslash. The
        // comma stays because it separates addresses, and the capital J keeps its case.
        QTest::keyClicks(sheet->EmailAddress, QStringLiteral("a b<c>\"d(e):f;g[h]\\i,J+k@x.org"));
        // Beyond ASCII, which QTest cannot type.
        QKeyEvent accented(QEvent::KeyPress, Qt::Key_Eacute, Qt::NoModifier, QStringLiteral("\u00e9"));
        // sendEvent delivers before it returns and takes no ownership, so the event can live on
        // the stack.
        QApplication::sendEvent(sheet->EmailAddress, &accented);
        EXPECT_EQ(sheet->EmailAddress->text(), QStringLiteral("abcdefghi,J+k@x.org"));
        // Return is swallowed, so it does not press OK either.
        QTest::keyClick(sheet->EmailAddress, Qt::Key_Return);
        EXPECT_TRUE(sheet->isVisible());
        // Editing keys have to get past the filter: Ctrl+A selects all 19 characters, and a single
        // Backspace then removes them.
        QTest::keyClick(sheet->EmailAddress, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(sheet->EmailAddress, Qt::Key_Backspace);
        EXPECT_TRUE(sheet->EmailAddress->text().isEmpty());
        PressOK(sheet);
    });
}

TEST_F(AlarmOptionsTest, AProgramIsChosenThroughTheChooser) {
    window->AlarmLaunchExternalEnabled = false;
    window->AlarmProgramFolderItem = QStringLiteral("/usr/bin/false");
    Run([](AlarmOptionsWindow *sheet) {
        EXPECT_TRUE(sheet->ProgramFilePath->text().isEmpty()) << "launching is off: the stored program is not shown";
        EXPECT_FALSE(sheet->ChooseProgram->isEnabled());
        sheet->LaunchProgramCheckBox->click();
        EXPECT_TRUE(sheet->ChooseProgram->isEnabled());
        // Has to be set before the click, which asks the chooser at once; without an answer
        // waiting, a dialog would open and wait for a user.
        ProgramChooser::SetNextAnswer(QStringLiteral("/usr/bin/true"));
        sheet->ChooseProgram->click();
        EXPECT_EQ(sheet->ProgramFilePath->text(), QStringLiteral("true"));
        PressOK(sheet);
    });
    EXPECT_TRUE(window->AlarmLaunchExternalEnabled);
    // The full path is stored, in place of the old program that was never shown.
    EXPECT_EQ(window->AlarmProgramFolderItem, QStringLiteral("/usr/bin/true"));
}

// An empty answer stands for a cancelled chooser. It clears the program instead of keeping the
// previous one, and without a program OK also turns launching off, although the box was never
// unticked by hand.
TEST_F(AlarmOptionsTest, ACancelledChoiceDropsTheProgram) {
    window->AlarmLaunchExternalEnabled = true;
    window->AlarmProgramFolderItem = QStringLiteral("/usr/bin/true");
    Run([](AlarmOptionsWindow *sheet) {
        ProgramChooser::SetNextAnswer(QString());
        sheet->ChooseProgram->click();
        EXPECT_TRUE(sheet->ProgramFilePath->text().isEmpty());
        PressOK(sheet);
    });
    EXPECT_FALSE(window->AlarmLaunchExternalEnabled);
    EXPECT_TRUE(window->AlarmProgramFolderItem.isEmpty());
}

// The counterpart of the test above: unticking the box turns launching off but keeps the path, so
// the program is still there to be launched later.
TEST_F(AlarmOptionsTest, ClearingLaunchKeepsTheStoredProgram) {
    window->AlarmLaunchExternalEnabled = true;
    window->AlarmProgramFolderItem = QStringLiteral("/usr/bin/true");
    Run([](AlarmOptionsWindow *sheet) {
        sheet->LaunchProgramCheckBox->click();
        EXPECT_FALSE(sheet->ChooseProgram->isEnabled());
        // The name was filled in when the sheet opened with launching on, and unticking does not
        // clear it. A sheet opened with launching off starts with this field empty.
        EXPECT_EQ(sheet->ProgramFilePath->text(), QStringLiteral("true"));
        PressOK(sheet);
    });
    EXPECT_FALSE(window->AlarmLaunchExternalEnabled);
    EXPECT_EQ(window->AlarmProgramFolderItem, QStringLiteral("/usr/bin/true"));
}

TEST_F(AlarmOptionsTest, CancelAndEscapeChangeNothing) {
    window->AlarmTempEnabled = true;
    // The setting was assigned directly, without the OK that would also have shown the button, so
    // the button is brought into line by hand.
    window->TempAlarmSetButton->setVisible(true);
    // Both rounds use the same window, so anything the first one left behind would show in the
    // second.
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "Cancel");
        Run([escape](AlarmOptionsWindow *sheet) {
            // Each click reverses a setting, and a program is chosen too, so a sheet that wrote to
            // the window before OK would be caught by the checks below.
            sheet->EnableTempAlarmCheckbox->click();
            sheet->AlarmsAsErrorsCheckBox->click();
            sheet->LaunchProgramCheckBox->click();
            ProgramChooser::SetNextAnswer(QStringLiteral("/usr/bin/true"));
            sheet->ChooseProgram->click();
            if (escape) {
                // A button has no use for Escape and passes it up to the sheet, which closes as on
                // Cancel.
                QTest::keyClick(sheet->OK, Qt::Key_Escape);
            } else {
                QTest::mouseClick(sheet->Cancel, Qt::LeftButton);
            }
            EXPECT_FALSE(sheet->isVisible());
        });
        EXPECT_TRUE(window->AlarmTempEnabled);
        EXPECT_TRUE(window->TempAlarmSetButton->isVisibleTo(window));
        EXPECT_FALSE(window->AlarmAsErrorEnabled);
        EXPECT_FALSE(window->AlarmLaunchExternalEnabled);
        EXPECT_TRUE(window->AlarmProgramFolderItem.isEmpty());
    }
}

// As in any Qt dialog: Return and keypad Enter press the focused button, and
// OK from a field. (The address field swallows them by its key table.)
TEST_F(AlarmOptionsTest, ReturnPressesTheFocusedButtonElseOK) {
    // On the left the control that has the focus, on the right the button that Return must press.
    // A field or a checkbox leaves the key to the default button, OK.
    const ReturnCase cases[] = {
        {"OK", "OK"},
        {"Cancel", "Cancel"},
        {"ChooseProgram", "ChooseProgram"},
        {"EmailSubject", "OK"},
        {"EnableTempAlarmCheckbox", "OK"},
    };
    globals::gSMTPGoodToGo = true; // the e-mail fields in use
    // Launching must be on, or ChooseProgram would be disabled and could not take the focus.
    window->AlarmLaunchExternalEnabled = true;
    // The sheet opens showing "false". Only a press of ChooseProgram fetches the waiting answer
    // and changes the name to "true", which is how the last function passed below recognises that
    // press.
    window->AlarmProgramFolderItem = QStringLiteral("/usr/bin/false");
    // The helper is given the cases, a function that opens the sheet for an action, and one that
    // tells from the sheet whether ChooseProgram was pressed.
    ExpectReturnPresses<AlarmOptionsWindow>(
        cases,
        [this](const std::function<void(AlarmOptionsWindow *)> &act) {
            ProgramChooser::SetNextAnswer(QStringLiteral("/usr/bin/true"));
            Run(act);
        },
        [](AlarmOptionsWindow *sheet) {
            return sheet->ProgramFilePath->text() == QStringLiteral("true") ? "ChooseProgram" : "none";
        });
}

// The other tests call GetAlarmActions directly; this one goes through the window's own button, so
// it also covers the connection between the two.
TEST_F(AlarmOptionsTest, TheAlarmsButtonOpensTheSheet) {
    bool opened = false;
    // Registered before the press, since the sheet opens during it.
    WhileSheetOpen<AlarmOptionsWindow>(window, [&opened](AlarmOptionsWindow *sheet) {
        opened = true;
        sheet->EnableRHAlarmCheckbox->click();
        QTest::mouseClick(sheet->OK, Qt::LeftButton);
    });
    Press(window->Alarms);
    // The checks inside the action count for nothing if it never ran; this flag proves that the
    // sheet did open.
    EXPECT_TRUE(opened);
    EXPECT_TRUE(window->AlarmRHEnabled);
    EXPECT_TRUE(window->RHAlarmSetButton->isVisibleTo(window));
}
