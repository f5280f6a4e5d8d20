/*
 * Opens the modal Preferences dialog, works its controls, and checks what OK, Cancel and Escape
 * leave behind. The state under test is shared: the mail and sampling values in globals, and the
 * settings held by gSMTPQueue. A test puts its starting values into globals before RunDialog,
 * because the fields are filled from them when the dialog opens. The callback given to RunDialog
 * acts on the open dialog and has to close it. Globals and queue are compared after RunDialog has
 * returned. A refused OK leaves the dialog up, and OpenAlert then finds the message shown over it.
 */
#include "PrefsFixture.h"

#include "ControlPlaces.h"
#include "GlobalOptionsWindow.h"
#include "MenuBar1.h"
#include "ReturnKeys.h"
#include "SMTPQueue.h"
#include "Screenshot.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <functional>

// The Preferences dialog as the menu item runs it, driven by the objectNames
// of its controls.
class PreferencesDialogTest : public OpenedAppTest {
  protected:
    // Chooses File > Preferences and, once the dialog is up, runs use on it.
    void RunDialog(const std::function<void(GlobalOptionsWindow *)> &use) {
        // Set only inside the timer callback. An ASSERT there leaves just the lambda, not the
        // test, so this flag is what tells RunDialog that the dialog really came up.
        bool used = false;
        // The timer has to be queued before the menu item is triggered: trigger() returns only
        // after the modal dialog has closed, and the dialog's own event loop is what fires the
        // timer.
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<GlobalOptionsWindow *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            used = true;
            use(dialog);
            // A callback that leaves early, for example through a failed ASSERT, would keep the
            // modal loop running and hang the test. The failure is recorded and the dialog
            // cancelled, so trigger() can return.
            if (dialog->isVisible()) {
                ADD_FAILURE() << "the dialog is still open";
                dialog->Cancel_Action();
            }
        });
        MenuBar1::Shared()->Item(QStringLiteral("FilePreferences"))->trigger();
        EXPECT_TRUE(used);
    }

    // Matches on type and objectName together, so asking for QWidget finds labels and entry fields
    // alike. ASSERT cannot be used in a function that returns a value, so a missing control is
    // recorded as a failure and null goes back to the caller.
    template <typename Control> static Control *Find(QDialog *dialog, const char *name) {
        auto *control = dialog->findChild<Control *>(QString::fromLatin1(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }

    // Writes the globals only. Neither the readiness rule nor the queue is run here, so
    // gSMTPGoodToGo keeps its earlier value until OK is pressed or gApplyMailReadinessRule is
    // called.
    static void SetMailSettings(bool auth) {
        globals::gSMTPNeedAuth = auth;
        globals::gSMTPServer = QStringLiteral("smtp.example.com");
        globals::gSMTPServerUsername = QStringLiteral("cellar");
        globals::gSMTPServerPassword = QStringLiteral("s3cret");
        globals::gMailSenderAddress = QStringLiteral("cellar@example.com");
    }

    // The alert the last OK left over the dialog, or null.
    static AlertWindow *OpenAlert(QDialog *dialog) {
        // Lets pending events run first, so that an alert about to be shown counts as visible
        // below.
        QApplication::processEvents();
        // An alert can stay a child of the dialog after it was dismissed, until its deferred
        // deletion runs, so hidden ones are passed over.
        for (AlertWindow *alert : dialog->findChildren<AlertWindow *>()) {
            if (alert->isVisible()) {
                return alert;
            }
        }
        return nullptr;
    }
};

TEST_F(PreferencesDialogTest, OpensWithTheSettingsAndTheAuthenticationFieldsFollowingTheBox) {
    SetMailSettings(true);
    globals::gStartSamplingOnStartup = true;
    RunDialog([](GlobalOptionsWindow *dialog) {
        EXPECT_TRUE(dialog->AutoStartCheckBox->isChecked());
        EXPECT_FALSE(dialog->LogUnitsCheckBox->isChecked());
        EXPECT_TRUE(dialog->AuthRequiredCheckBox->isChecked());
        EXPECT_EQ(dialog->SMTPServer->text(), QStringLiteral("smtp.example.com"));
        EXPECT_EQ(dialog->SMTPFrom->text(), QStringLiteral("cellar@example.com"));
        EXPECT_EQ(dialog->SMTPUsername->text(), QStringLiteral("cellar"));
        EXPECT_EQ(dialog->SMTPPassword->text(), QStringLiteral("s3cret"));
        EXPECT_EQ(dialog->SMTPPassword->echoMode(), QLineEdit::Password);
        for (const char *name : {"StaticText2", "StaticText3", "SMTPUsername", "SMTPPassword"}) {
            EXPECT_TRUE(Find<QWidget>(dialog, name)->isEnabled()) << name;
        }
        // The point is given because a plain mouseClick aims at the widget's centre. The box is
        // 451 pixels wide and a check box reacts only on its indicator and label, so (5, 10) aims
        // at the indicator, halfway down the 20 pixel height.
        QTest::mouseClick(dialog->AuthRequiredCheckBox, Qt::LeftButton, {}, QPoint(5, 10));
        for (const char *name : {"StaticText2", "StaticText3", "SMTPUsername", "SMTPPassword"}) {
            EXPECT_FALSE(Find<QWidget>(dialog, name)->isEnabled()) << name;
        }
        EXPECT_EQ(dialog->SMTPUsername->text(), QStringLiteral("cellar")) << "kept while disabled";
        QTest::mouseClick(dialog->OK, Qt::LeftButton);
    });
    EXPECT_FALSE(globals::gSMTPNeedAuth);
    // Unticking the box keeps the stored login but withholds it from the queue: the global still
    // holds "cellar", while the queue's username is empty.
    EXPECT_EQ(globals::gSMTPServerUsername, QStringLiteral("cellar"));
    EXPECT_EQ(globals::gSMTPServerPassword, QStringLiteral("s3cret"));
    EXPECT_TRUE(globals::gSMTPGoodToGo) << "the server alone decides without authentication";
    EXPECT_TRUE(globals::gSMTPQueue->Settings().username.isEmpty());
}

// The counterpart of unticking the box in an open dialog. Here authentication is off from the
// start, so "cellar" and "s3cret" are not shown, and OK writes the empty fields over them.
TEST_F(PreferencesDialogTest, WithAuthenticationOffTheFieldsOpenEmptyAndOkStoresThem) {
    SetMailSettings(false);
    RunDialog([](GlobalOptionsWindow *dialog) {
        EXPECT_TRUE(dialog->SMTPUsername->text().isEmpty());
        EXPECT_TRUE(dialog->SMTPPassword->text().isEmpty());
        EXPECT_FALSE(dialog->SMTPUsername->isEnabled());
        QTest::mouseClick(dialog->OK, Qt::LeftButton);
    });
    EXPECT_TRUE(globals::gSMTPServerUsername.isEmpty());
    EXPECT_TRUE(globals::gSMTPServerPassword.isEmpty());
}

// OK takes every field, applies the mail-readiness rule and configures the
// queue at once.
TEST_F(PreferencesDialogTest, OkTakesEveryFieldAndConfiguresTheQueue) {
    RunDialog([](GlobalOptionsWindow *dialog) {
        QTest::mouseClick(dialog->AutoStartCheckBox, Qt::LeftButton, {}, QPoint(5, 10));
        QTest::mouseClick(dialog->LogUnitsCheckBox, Qt::LeftButton, {}, QPoint(5, 10));
        QTest::keyClicks(dialog->SMTPServer, QStringLiteral("mail.example.net"));
        QTest::keyClicks(dialog->SMTPFrom, QStringLiteral("me@example.net"));
        // The box has to be ticked before the two login fields are typed into, because they are
        // disabled while it is off and a disabled field takes no typed keys.
        QTest::mouseClick(dialog->AuthRequiredCheckBox, Qt::LeftButton, {}, QPoint(5, 10));
        QTest::keyClicks(dialog->SMTPUsername, QStringLiteral(" "));
        QTest::keyClicks(dialog->SMTPPassword, QStringLiteral(" "));
        QTest::mouseClick(dialog->OK, Qt::LeftButton);
    });
    EXPECT_TRUE(globals::gStartSamplingOnStartup);
    EXPECT_TRUE(globals::gSkipLoggingUnits);
    EXPECT_TRUE(globals::gSMTPNeedAuth);
    EXPECT_EQ(globals::gSMTPServer, QStringLiteral("mail.example.net"));
    EXPECT_EQ(globals::gMailSenderAddress, QStringLiteral("me@example.net"));
    EXPECT_EQ(globals::gSMTPServerUsername, QStringLiteral(" ")) << "a blank counts as entered";
    EXPECT_TRUE(globals::gSMTPGoodToGo);
    EXPECT_EQ(globals::gSMTPQueue->Settings().address, QStringLiteral("mail.example.net"));
    EXPECT_EQ(globals::gSMTPQueue->Settings().password, QStringLiteral(" "));
}

// Each refused OK leaves an alert of 450 pixels over the dialog, which stays
// open as typed; the alert goes when dismissed, and Cancel changes nothing.
TEST_F(PreferencesDialogTest, RefusedEntriesAreSaidAndTheDialogStaysOpen) {
    struct Refusal {
        const char *name;
        QString server;
        bool auth;
        const char *alert;
    };
    const char *const kAuthAlert = "You've selected SMTP authentication, but not entered a username and password. You "
                                   "must either enter these or deselect authentication to proceed.";
    const char *const kHostAlert = "The mail server must be a host name, such as smtp.example.com.";
    // The callback always fills in the username, so in the first row only the password is missing.
    // In the second row the same half-filled login does not matter, since authentication is off,
    // and the server text alone causes the refusal.
    const Refusal refusals[] = {
        {"no password", QStringLiteral("smtp.example.com"), true, kAuthAlert},
        {"a URL", QStringLiteral("smtp://smtp.example.com"), false, kHostAlert},
    };
    for (const Refusal &refusal : refusals) {
        SCOPED_TRACE(refusal.name);
        RunDialog([&](GlobalOptionsWindow *dialog) {
            dialog->SMTPServer->setText(refusal.server);
            dialog->AuthRequiredCheckBox->setChecked(refusal.auth);
            dialog->SMTPUsername->setText(QStringLiteral("cellar"));
            QTest::mouseClick(dialog->OK, Qt::LeftButton);
            // QPointer becomes null when the alert is destroyed, which lets the check after
            // dismissal see the deletion. A plain pointer would dangle there.
            QPointer<AlertWindow> alert = OpenAlert(dialog);
            ASSERT_NE(alert, nullptr);
            EXPECT_TRUE(dialog->isVisible());
            EXPECT_FALSE(dialog->canceled);
            EXPECT_EQ(alert->AlertMessage->text(), QString::fromUtf8(refusal.alert));
            EXPECT_EQ(alert->width(), 450);
            EXPECT_EQ(alert->parentWidget(), dialog);
            QTest::mouseClick(alert->OK, Qt::LeftButton);
            // Deferred deletion normally waits for control to return to the event loop, but this
            // callback is still running inside it. Sending the DeferredDelete events by hand
            // carries it out now.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_TRUE(alert.isNull()) << "deleted once dismissed";
            EXPECT_EQ(dialog->SMTPServer->text(), refusal.server);
            QTest::mouseClick(dialog->Cancel, Qt::LeftButton);
        });
        EXPECT_TRUE(globals::gSMTPServer.isEmpty());
        EXPECT_FALSE(globals::gSMTPNeedAuth);
        EXPECT_TRUE(globals::gSMTPServerUsername.isEmpty());
    }
}

TEST_F(PreferencesDialogTest, AnEmptyServerPassesAndMailWaits) {
    SetMailSettings(false);
    // Makes mail ready first: with authentication off, the server name alone is enough. Without
    // this step the last check could pass merely because the flag had never been set.
    globals::gApplyMailReadinessRule();
    RunDialog([](GlobalOptionsWindow *dialog) {
        dialog->SMTPServer->clear();
        QTest::mouseClick(dialog->OK, Qt::LeftButton);
        // The dialog has closed by now but still exists, because the menu action that runs it has
        // not returned.
        EXPECT_EQ(OpenAlert(dialog), nullptr);
    });
    EXPECT_TRUE(globals::gSMTPServer.isEmpty());
    EXPECT_FALSE(globals::gSMTPGoodToGo);
}

// A typed "@" is swallowed; shortcuts, keys without text and a paste pass.
TEST_F(PreferencesDialogTest, TheServerFieldSwallowsATypedAtSign) {
    RunDialog([](GlobalOptionsWindow *dialog) {
        dialog->SMTPServer->setFocus();
        QTest::keyClicks(dialog->SMTPServer, QStringLiteral("me@smtp.example.com"));
        EXPECT_EQ(dialog->SMTPServer->text(), QStringLiteral("mesmtp.example.com"));
        QTest::keyClick(dialog->SMTPServer, Qt::Key_Home);
        QTest::keyClick(dialog->SMTPServer, Qt::Key_Delete);
        EXPECT_EQ(dialog->SMTPServer->text(), QStringLiteral("esmtp.example.com"));
        QTest::keyClick(dialog->SMTPServer, Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(dialog->SMTPServer->selectedText(), dialog->SMTPServer->text()) << "Ctrl+A selects all";
        // insert() replaces the selection left by Ctrl+A, so the result is exactly "a@b" and not
        // an addition to the old text. It sends no key event, which is why the "@" gets through.
        dialog->SMTPServer->insert(QStringLiteral("a@b"));
        EXPECT_EQ(dialog->SMTPServer->text(), QStringLiteral("a@b")) << "a paste is taken unchanged";
        QTest::keyClicks(dialog->SMTPFrom, QStringLiteral("x@y"));
        EXPECT_EQ(dialog->SMTPFrom->text(), QStringLiteral("x@y")) << "only the server field filters";
        QTest::mouseClick(dialog->Cancel, Qt::LeftButton);
    });
}

// The keyboard goes through the entry fields server, user, password, sender.
TEST_F(PreferencesDialogTest, TabMovesThroughTheFieldsInTheirOrder) {
    SetMailSettings(true);
    RunDialog([](GlobalOptionsWindow *dialog) {
        std::vector<QString> fields;
        QWidget *widget = dialog->AutoStartCheckBox;
        // The focus chain is a ring, so the walk ends when it is back at the check box. It also
        // passes labels and other widgets that are no entry fields, which the cast sorts out.
        do {
            if (qobject_cast<QLineEdit *>(widget) != nullptr) {
                fields.push_back(widget->objectName());
            }
            widget = widget->nextInFocusChain();
        } while (widget != dialog->AutoStartCheckBox);
        EXPECT_EQ(fields, (std::vector<QString>{QStringLiteral("SMTPServer"), QStringLiteral("SMTPUsername"),
                                                QStringLiteral("SMTPPassword"), QStringLiteral("SMTPFrom")}));
        QTest::mouseClick(dialog->Cancel, Qt::LeftButton);
    });
}

// As in any Qt dialog: Return and keypad Enter press the focused button, and
// OK from a field.
TEST_F(PreferencesDialogTest, ReturnPressesTheFocusedButtonElseOK) {
    // Each row names the control that has the focus and then the button that Return should press.
    const ReturnCase cases[] = {
        {"OK", "OK"},
        {"Cancel", "Cancel"},
        {"SMTPServer", "OK"},
        {"AutoStartCheckBox", "OK"},
    };
    ExpectReturnPresses<GlobalOptionsWindow>(
        cases, [this](const std::function<void(GlobalOptionsWindow *)> &act) { RunDialog(act); });
}

TEST_F(PreferencesDialogTest, TheFormIsAsDrawn) {
    // Positions are relative to the dialog, not to a control's parent: StaticText4 sits in
    // GroupBox2, yet its y of 239 is beyond that group's height of 193. The empty texts hold only
    // while no server or login is set.
    const ControlPlace places[] = {
        {"AutoStartCheckBox", {57, 40, 442, 20}, "Automatically begin sampling when Vapomon is opened."},
        {"GroupBox1", {19, 14, 536, 56}, "Auto-Start"},
        {"OK", {487, 384, 69, 20}, "OK"},
        {"Cancel", {407, 384, 69, 20}, "Cancel"},
        {"StaticText1", {57, 205, 191, 20}, "Outgoing Email (SMTP) Server:"},
        {"AuthRequiredCheckBox", {56, 268, 451, 20}, "SMTP Server requires authentication/login:"},
        {"SMTPServer", {244, 204, 252, 22}, ""},
        {"StaticText2", {100, 295, 71, 20}, "Username:"},
        {"StaticText3", {100, 330, 71, 20}, "Password:"},
        {"SMTPUsername", {173, 294, 148, 22}, ""},
        {"SMTPPassword", {173, 328, 148, 22}, ""},
        {"GroupBox2", {19, 174, 540, 193}, "Email Settings"},
        {"StaticText4", {57, 239, 144, 20}, "Email \"From\" address:"},
        {"SMTPFrom", {194, 237, 222, 22}, ""},
        {"LogUnitsCheckBox", {58, 122, 442, 20}, "Don't log measurement units in log file (ie. F, C, %)"},
        {"GroupBox3", {20, 86, 536, 76}, "Miscellaneous"},
    };
    RunDialog([&](GlobalOptionsWindow *dialog) {
        EXPECT_EQ(dialog->size(), QSize(579, 418));
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Vapomon Preferences"));
        ExpectControlsAtTheirPlaces(dialog, places, 12);
        // The parent is checked separately because a position measured in the dialog does not show
        // which widget owns the control.
        EXPECT_EQ(dialog->StaticText4->parentWidget(), dialog->GroupBox2);
        EXPECT_EQ(dialog->SMTPFrom->parentWidget(), dialog->GroupBox2);
        EXPECT_EQ(dialog->SMTPServer->toolTip(),
                  QStringLiteral("Your ISP will provide this. Usually something like: smtp.example.com or "
                                 "mail.example.net."));
        EXPECT_TRUE(dialog->OK->isDefault());
        // Filled in only after the comparison above, which expects these fields to be empty. The
        // text is there for the picture.
        dialog->SMTPServer->setText(QStringLiteral("smtp.example.com"));
        dialog->SMTPFrom->setText(QStringLiteral("cellar@example.com"));
        Screenshot::Save(dialog, QStringLiteral("preferences.png"));
        QTest::keyClick(dialog, Qt::Key_Escape);
        EXPECT_TRUE(dialog->canceled) << "Escape cancels";
    });
    // The server name typed for the picture must not outlive Escape.
    EXPECT_TRUE(globals::gSMTPServer.isEmpty());
}
