// The About window as Help > About opens it: its texts by objectName, its
// link, its cursor, its closing, and a picture for a person to look at.
#include "AboutWindow.h"
#include "MenuBar1.h"
#include "Pictures.h"
#include "ReturnKeys.h"
#include "Screenshot.h"
#include "VapomonVersion.h"
#include "WindowFixture.h"

#include <QAction>
#include <QDesktopServices>
#include <QEnterEvent>
#include <QPointer>
#include <QUrl>
#include <algorithm>
#include <string>

namespace {

// Catches what the link would hand to the browser.
class UrlCatcher : public QObject {
    Q_OBJECT

  public:
    // Handlers are registered for the whole process by URL scheme, and Qt calls the slot by its
    // name, so "open" must match the slot below. The destructor gives the scheme back before the
    // object is gone.
    UrlCatcher() { QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open"); }
    ~UrlCatcher() override { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }

    // In the order of opening; empty as long as nothing has been opened.
    QList<QUrl> opened;

  public slots:
    void open(const QUrl &url) { opened.append(url); }
};

// A closed window stays among the top-level widgets until its deferred deletion is carried out.
// The visibility check leaves it out, so only windows still open are returned.
std::vector<AboutWindow *> AboutWindows() {
    std::vector<AboutWindow *> windows;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *about = qobject_cast<AboutWindow *>(widget); about != nullptr && about->isVisible()) {
            windows.push_back(about);
        }
    }
    return windows;
}

bool IsColoured(QLabel *label, const QColor &colour) {
    return label->palette().color(QPalette::WindowText) == colour;
}

// Closing only schedules the deletion, and a test body has no event loop running that would carry
// it out. Sending the DeferredDelete events by hand does it at once for all objects, after which
// plain pointers to closed windows dangle; tests that look afterwards hold a QPointer.
void DeleteClosedWindows() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// Opens About windows the way a user does and removes them after each test, so that none is left
// for the next one.
class AboutTest : public WindowTest {
  protected:
    // The one new About window; Qt lists top-level windows in no order.
    AboutWindow *OpenFromTheMenu() {
        // Windows opened earlier in the same test are noted first; the new one is whatever the
        // list holds beyond them.
        const std::vector<AboutWindow *> before = AboutWindows();
        MenuBar1::Shared()->AppleAbout->trigger();
        std::vector<AboutWindow *> opened;
        for (AboutWindow *about : AboutWindows()) {
            if (std::find(before.begin(), before.end(), about) == before.end()) {
                opened.push_back(about);
            }
        }
        // ASSERT cannot be used in a function that returns a value. A wrong count is reported here
        // and handed on as null, which the callers check before they go on.
        EXPECT_EQ(opened.size(), 1u);
        return opened.size() == 1 ? opened.front() : nullptr;
    }

    // The list is a copy, so closing windows does not disturb the loop. Their deletion is
    // completed before the base fixture takes down its own part.
    void TearDown() override {
        for (AboutWindow *about : AboutWindows()) {
            about->close();
        }
        DeleteClosedWindows();
        WindowTest::TearDown();
    }
};

TEST_F(AboutTest, HelpAboutShowsEveryTextOfTheWindow) {
    // Set before the window opens, since the label is expected to show it from the start.
    globals::gDylibVersionString = QStringLiteral("ZOLM 1.0 (emulated)");
    AboutWindow *about = OpenFromTheMenu();
    ASSERT_NE(about, nullptr);
    auto text = [about](const char *name) { return about->findChild<QLabel *>(QString::fromLatin1(name))->text(); };

    EXPECT_EQ(about->windowTitle(), QStringLiteral("About Vapomon"));
    EXPECT_EQ(about->size(), QSize(582, 349));
    EXPECT_EQ(about->windowModality(), Qt::NonModal);
    EXPECT_EQ(text("StaticText1"), QStringLiteral("Vapomon Version: "));
    EXPECT_EQ(text("StaticText2"), QStringLiteral("ZOLM Dylib Version: "));
    // Only the two ends are fixed; whatever stands between the parentheses is left open.
    EXPECT_TRUE(text("VapomonVer").startsWith(QString::fromLatin1(kVapomonVersion) + QStringLiteral(" (")))
        << text("VapomonVer").toStdString();
    EXPECT_TRUE(text("VapomonVer").endsWith(QStringLiteral(") Universal Binary"))) << text("VapomonVer").toStdString();
    EXPECT_EQ(text("DylibVer"), QStringLiteral("ZOLM 1.0 (emulated)"));
    EXPECT_EQ(text("URL"), QStringLiteral("https://www.example.com/vapomon"));
    EXPECT_EQ(text("StaticText5"),
              QStringLiteral("THIS DEVICE IS NOT TO BE USED IN ANY APPLICATION WERE THE USE, MISUSE, OR FAILURE OF "
                             "THIS DEVICE COULD CAUSE HARM TO PEOPLE."));
    const QStringList contact = text("StaticText4").split(QLatin1Char('\n'));
    // The lines are read by index below, so a wrong count has to stop the test here.
    ASSERT_EQ(contact.size(), 5) << text("StaticText4").toStdString();
    EXPECT_EQ(contact[0], QStringLiteral("Corvane, LLC"));
    EXPECT_TRUE(contact[3].startsWith(QStringLiteral("Fax:")));
    EXPECT_TRUE(contact[4].startsWith(QStringLiteral("Phone:")));
    EXPECT_FALSE(about->ImageWell1->pixmap().isNull());
    EXPECT_FALSE(about->ImageWell2->pixmap().isNull());
    EXPECT_EQ(about->Close->text(), QStringLiteral("Close"));
    EXPECT_FALSE(app()->AppleAbout_Action());
}

// The version text is a pixel wider than its label in the default font:
// it is drawn smaller, never cut.
TEST_F(AboutTest, TheVersionTextIsShownWhole) {
    AboutWindow *about = OpenFromTheMenu();
    ASSERT_NE(about, nullptr);
    const QLabel *version = about->VapomonVer;
    // The contents rectangle leaves out the label's frame and margins, so the text is measured
    // against the room it is really painted in.
    EXPECT_LE(QFontMetrics(version->font()).horizontalAdvance(version->text()), version->contentsRect().width());
    EXPECT_GE(version->font().pixelSize(), 8);
}

TEST_F(AboutTest, AnEmptyDriverVersionIsShownEmpty) {
    globals::gDylibVersionString.clear();
    AboutWindow *about = OpenFromTheMenu();
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->DylibVer->text(), QString());
}

TEST_F(AboutTest, TwoWindowsAreIndependentAndClosingDeletesOne) {
    // A QPointer turns null when its window is deleted, which is how the test tells a deleted
    // window from one that is merely hidden.
    QPointer<AboutWindow> first = OpenFromTheMenu();
    QPointer<AboutWindow> second = OpenFromTheMenu();
    ASSERT_TRUE(first && second);
    ASSERT_NE(first, second);
    first->Close->click();
    // Without this the first window would be closed but still exist, and the check for null would
    // fail.
    DeleteClosedWindows();
    EXPECT_TRUE(first.isNull());
    ASSERT_FALSE(second.isNull());
    EXPECT_TRUE(second->isVisible());
}

// Close is the one button and the default one: Return and keypad Enter press
// it, focused or not.
TEST_F(AboutTest, ReturnCloses) {
    // Each key in each focus state gets a window of its own, because a successful press closes and
    // deletes it.
    for (const bool focused : {false, true}) {
        for (const ReturnKey &key : kReturnKeys) {
            SCOPED_TRACE(std::string(key.name) + (focused ? " on Close" : " on the window"));
            QPointer<AboutWindow> about = OpenFromTheMenu();
            ASSERT_TRUE(about);
            if (focused) {
                ASSERT_TRUE(PressWithFocus(about->Close, key));
            } else {
                QTest::keyClick(about, key.key, key.modifiers);
            }
            DeleteClosedWindows();
            EXPECT_TRUE(about.isNull());
        }
    }
}

// A press on the link and a release away from it still opens the address.
TEST_F(AboutTest, TheLinkIsRedWhilePressedAndOpensItsAddressOnRelease) {
    UrlCatcher browser;
    AboutWindow *about = OpenFromTheMenu();
    ASSERT_NE(about, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(about));
    EXPECT_TRUE(IsColoured(about->URL, QColor(0, 0, 255)));
    QTest::mousePress(about->URL, Qt::LeftButton, {}, about->URL->rect().center());
    EXPECT_TRUE(IsColoured(about->URL, QColor(255, 0, 0)));
    // The press alone must open nothing; only the colour changes until the release.
    EXPECT_TRUE(browser.opened.isEmpty());
    // The pressed label receives the release, wherever it happens.
    QTest::mouseRelease(about->URL, Qt::LeftButton, {}, QPoint(-40, -60));
    // The release at (-40, -60) lies left of and above the label, yet the colour goes back and
    // exactly one address is opened.
    EXPECT_TRUE(IsColoured(about->URL, QColor(0, 0, 255)));
    EXPECT_EQ(browser.opened, QList<QUrl>{QUrl(QStringLiteral("https://www.example.com/vapomon"))});
}

TEST_F(AboutTest, OverTheLinkTheFingerOffItTheArrow) {
    AboutWindow *about = OpenFromTheMenu();
    ASSERT_NE(about, nullptr);
    // Enter and leave events are sent by hand, so the result does not depend on where the real
    // pointer is.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(about->URL, &enter);
    // Copies of a pixmap share its cache key, so equal keys mean the very picture that Finger()
    // uses.
    EXPECT_EQ(about->URL->cursor().pixmap().cacheKey(), Finger().pixmap().cacheKey());
    // Null pixmaps also have equal keys, so the comparison above would pass with no picture at
    // all.
    EXPECT_FALSE(about->URL->cursor().pixmap().isNull());
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(about->URL, &leave);
    EXPECT_EQ(about->URL->cursor().shape(), Qt::ArrowCursor);
}

// An About window left open does not keep the program running.
TEST_F(AboutTest, ClosingTheMainWindowEndsTheRunWithAnAboutWindowOpen) {
    // Here the program has to end by itself when its main window closes, so Qt's setting is turned
    // on for this run and off again at the end.
    QApplication::setQuitOnLastWindowClosed(true);
    // Queued before the event loop exists and run 100 ms into it: RunMainWindow blocks, so the
    // About window and the closing must come from inside the loop.
    QTimer::singleShot(100, [] {
        globals::gAboutVapomon();
        Vapomon::Existing()->close();
    });
    // If the open About window kept the program alive, RunMainWindow would never return. After ten
    // seconds this timer ends the loop with 99, so the test fails on the exit code instead of
    // hanging. Being local, the timer cannot fire into a later test.
    QTimer lostQuit;
    lostQuit.setSingleShot(true);
    QObject::connect(&lostQuit, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    lostQuit.start(10000);
    EXPECT_EQ(app()->RunMainWindow(), 0);
    QApplication::setQuitOnLastWindowClosed(false);
}

TEST_F(AboutTest, WritesAScreenshot) {
    AboutWindow *about = OpenFromTheMenu();
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(Screenshot::Save(about, QStringLiteral("about.png")));
}

#include "AboutTest.moc"
