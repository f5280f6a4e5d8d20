/*
 * Tests AlertWindow as a user meets it: its look and layout, the ways it can and cannot be
 * dismissed, and its hold on the window behind it. Tests that need the modal loop go through
 * runModal, which queues the user's actions before the blocking call and notes a failure if they
 * do not end it. Values seen inside the loop are mostly stored and checked after it returns. The
 * last tests cover the preset answer that skips the wait and save a picture.
 */
#include "AlertWindow.h"
#include "Pictures.h"
#include "Screenshot.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QtTest/qtestspontaneevent.h>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

const QString kUnplugMessage = QStringLiteral("This ZOLM device has been disconnected. Sampling has been stopped.");

// Runs the alert modally and acts from inside its event loop, as the user
// would. A watchdog hides an alert the action failed to dismiss, so a broken
// OK fails the test instead of hanging it.
int runModal(AlertWindow &alert, const std::function<void()> &whileShown) {
    // Queued before ShowModal blocks, so it runs once the event loop turns. With the alert as
    // context, the call is dropped if the alert is destroyed first.
    QTimer::singleShot(0, &alert, whileShown);
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, &alert, [&alert] {
        ADD_FAILURE() << "the alert was not dismissed";
        alert.hide();
    });
    // The timer is local, so an alert dismissed within 5 s destroys it before it can fire.
    watchdog.start(5000);
    return alert.ShowModal();
}

TEST(AlertWindow, IsATitleLessFixedHeightFormInTheSystemFont) {
    AlertWindow alert;
    auto *message = alert.findChild<QLabel *>(QStringLiteral("AlertMessage"));
    auto *ok = alert.findChild<QPushButton *>(QStringLiteral("OK"));
    auto *icon = alert.findChild<QLabel *>(QStringLiteral("iconImageWell"));
    // Lookup by object name and the public member must lead to the same widget. The ASSERTs end
    // the test here on a mismatch.
    ASSERT_EQ(message, alert.AlertMessage);
    ASSERT_EQ(ok, alert.OK);
    ASSERT_EQ(icon, alert.iconImageWell);

    const Qt::WindowFlags flags = alert.windowFlags();
    EXPECT_EQ(alert.windowType(), Qt::Dialog);
    EXPECT_FALSE(flags.testFlag(Qt::WindowTitleHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowSystemMenuHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinMaxButtonsHint));
    EXPECT_TRUE(alert.windowTitle().isEmpty());
    // Equal limits are what fix the height; the width is left out of this check.
    EXPECT_EQ(alert.minimumHeight(), alert.maximumHeight());

    EXPECT_TRUE(message->wordWrap());
    EXPECT_EQ(message->font().pixelSize(), 12);
    EXPECT_EQ(ok->text(), QStringLiteral("OK"));
    EXPECT_EQ(ok->font().pixelSize(), 12);
    EXPECT_TRUE(ok->isDefault());
    EXPECT_FALSE(icon->pixmap().isNull());
    // Equal cache keys mean the label shares alerticon()'s own pixmap data rather than holding a
    // look-alike.
    EXPECT_EQ(icon->pixmap().cacheKey(), alerticon().cacheKey());
}

TEST(AlertWindow, MessageWidensAndOKFollowsTheRightEdge) {
    struct Case {
        std::optional<int> requested;
        int width;
        int messageWidth;
        int okLeft;
    };
    // Extra width goes to the message and moves OK by the same amount: 450 is 144 more than 306,
    // so 213 becomes 357 and 228 becomes 372. OK's right edge stays 9 pixels from the window's, as
    // 306 - (228 + 69) = 9 and 450 - (372 + 69) = 9. A request for 200 is below the standard width
    // and leaves 306.
    const Case cases[] = {
        {std::nullopt, 306, 213, 228},
        {450, 450, 357, 372},
        {200, 306, 213, 228},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.requested ? c.requested.value() : 0);
        AlertWindow alert;
        // The first row must not call SetWidth at all, since it checks the width an alert starts
        // with.
        if (c.requested) {
            alert.SetWidth(*c.requested);
        }
        EXPECT_EQ(alert.size(), QSize(c.width, 177));
        EXPECT_EQ(alert.minimumSize(), alert.maximumSize());
        EXPECT_EQ(alert.AlertMessage->geometry(), QRect(84, 15, c.messageWidth, 108));
        EXPECT_EQ(alert.OK->geometry(), QRect(c.okLeft, 135, 69, 20));
        EXPECT_EQ(alert.iconImageWell->geometry(), QRect(15, 15, 62, 66));
    }
}

TEST(AlertWindow, StaysOnScreenWithoutAModalShowUntilOK) {
    AlertWindow alert;
    // Nothing has called show: constructing the alert is enough to put it on screen.
    EXPECT_TRUE(alert.isVisible());
    QCoreApplication::processEvents();
    EXPECT_TRUE(alert.isVisible());

    // A message never set leaves the area empty; OK dismisses it all the same.
    EXPECT_TRUE(alert.AlertMessage->text().isEmpty());
    QTest::mouseClick(alert.OK, Qt::LeftButton);
    EXPECT_FALSE(alert.isVisible());
    EXPECT_EQ(alert.result(), QDialog::Accepted);
}

TEST(AlertWindow, ShowModalBlocksItsWindowUntilOK) {
    QWidget owner;
    auto *behind = new QPushButton(QStringLiteral("Behind"), &owner);
    owner.resize(200, 100);
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    int behindClicks = 0;
    QObject::connect(behind, &QPushButton::clicked, [&behindClicks] { ++behindClicks; });
    // Through the window system, where modality takes effect.
    const auto clickBehind = [&] {
        // A click sent straight to the button would reach it in spite of the modal alert. The
        // button is a direct child of owner, so its geometry is already in the window's
        // coordinates.
        QTest::mouseClick(owner.windowHandle(), Qt::LeftButton, {}, behind->geometry().center());
    };

    AlertWindow alert(&owner);
    alert.AlertMessage->setText(kUnplugMessage);
    bool sawItModal = false;
    const int result = runModal(alert, [&] {
        // Can only be seen while the loop runs, so it is stored here and checked after the return.
        sawItModal = QApplication::activeModalWidget() == &alert;
        clickBehind();
        EXPECT_EQ(behindClicks, 0);
        QTest::mouseClick(alert.OK, Qt::LeftButton);
    });

    EXPECT_TRUE(sawItModal);
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_FALSE(alert.isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // The same click now gets through, which shows that the earlier count of 0 came from modality
    // and not from a missed target.
    clickBehind();
    EXPECT_EQ(behindClicks, 1);
}

TEST(AlertWindow, ReturnDismissesItAndEscapeDoesNot) {
    AlertWindow alert;
    alert.AlertMessage->setText(kUnplugMessage);
    bool visibleAfterEscape = false;
    const int result = runModal(alert, [&] {
        // Escape goes first, while the alert is still up; Return then ends the loop. By default
        // QDialog rejects on Escape, so staying visible is the alert's own behaviour.
        QTest::keyClick(alert.windowHandle(), Qt::Key_Escape);
        visibleAfterEscape = alert.isVisible();
        QTest::keyClick(alert.windowHandle(), Qt::Key_Return);
    });
    EXPECT_TRUE(visibleAfterEscape);
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_FALSE(alert.isVisible());
}

TEST(AlertWindow, TheWindowManagersCloseDoesNotDismissIt) {
    AlertWindow alert;
    alert.AlertMessage->setText(kUnplugMessage);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&alert));
    bool visibleAfterClose = false;
    const int result = runModal(alert, [&] {
        // As the window manager's close arrives: a spontaneous close event
        // on the alert's window.
        QCloseEvent close;
        // Qt marks events from the window system as spontaneous, and that flag is what sets this
        // close apart from one made by the program's close().
        QSpontaneKeyEvent::setSpontaneous(&close);
        QApplication::sendEvent(alert.windowHandle(), &close);
        visibleAfterClose = alert.isVisible();
        QTest::mouseClick(alert.OK, Qt::LeftButton);
    });
    EXPECT_TRUE(visibleAfterClose);
    EXPECT_EQ(result, QDialog::Accepted);
}

// A quit closes every window: an alert on screen must not stop it.
TEST(AlertWindow, TheProgramsOwnCloseDismissesIt) {
    AlertWindow alert;
    // This close is not spontaneous, so it has to be accepted; close() returns true only when the
    // widget was closed.
    EXPECT_TRUE(alert.close());
    EXPECT_FALSE(alert.isVisible());
}

TEST(AlertWindow, StandsOverTheWindowItSpeaksAbout) {
    QWidget owner;
    owner.setGeometry(600, 400, 300, 200);
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    AlertWindow alert(&owner);
    ASSERT_NE(alert.windowHandle(), nullptr);
    // The transient parent is what tells the window system to keep the alert above its owner.
    EXPECT_EQ(alert.windowHandle()->transientParent(), owner.windowHandle());
    EXPECT_TRUE(alert.isWindow());
    // The centre is enough: at 306 pixels the alert is wider than the 300 pixels given to the
    // owner and could not fit inside.
    EXPECT_TRUE(owner.frameGeometry().contains(alert.frameGeometry().center()));
}

// The test seam: the answer is set before the action, nothing waits.
TEST(AlertWindow, AnsweredWithOKShowModalReturnsAtOnceAndNotesTheAlert) {
    QWidget owner;
    std::vector<AlertWindow::Answered> answered;
    // The answer has to be set before ShowModal, which would otherwise wait for a click. It is
    // reset with null while the vector is still in scope.
    AlertWindow::AnswerWithOK(&answered);
    AlertWindow::ShowModal(&owner, kUnplugMessage);
    AlertWindow::AnswerWithOK(nullptr);
    ASSERT_EQ(answered.size(), 1u);
    EXPECT_EQ(answered[0].message, kUnplugMessage);
    EXPECT_EQ(answered[0].parent, &owner);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Not a check of the look but a picture of it, for a person to judge.
TEST(AlertWindowScreenshot, WritesTheUnplugAlert) {
    AlertWindow alert;
    alert.AlertMessage->setText(kUnplugMessage);
    const QImage image = alert.grab().toImage();
    // grab() renders in device pixels, so this size holds at a device pixel ratio of 1.
    EXPECT_EQ(image.size(), QSize(306, 177));
    EXPECT_TRUE(Screenshot::Save(image, QStringLiteral("alert.png")));
}

} // namespace
