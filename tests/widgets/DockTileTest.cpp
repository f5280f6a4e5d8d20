// The tile is drawn afresh on every evaluation, but a new window icon goes
// to the window system only when it would look different. What it shows is
// checked pixel by pixel with the alarms, in the window tests.
#include "DockTile.h"
#include "Pictures.h"

#include <QGuiApplication>
#include <QIcon>

#include <gtest/gtest.h>

namespace {

void Evaluate(const QList<const QPixmap *> &pictures) {
    DockTile::ResetIcon();
    for (const QPixmap *picture : pictures) {
        DockTile::DrawPicture(*picture);
    }
    DockTile::UpdateNow();
}

TEST(DockTile, SetsTheIconOnlyWhenItsPicturesChange) {
    const QPixmap *low = &alarmiconlow();
    const QPixmap *deviation = &alarmicon();
    struct Case {
        const char *what;
        QList<const QPixmap *> pictures;
        bool newIcon;
    };
    // In order: each evaluation is compared with the one before it.
    const Case cases[] = {
        {"the first evaluation", {}, true},
        {"no alarm again", {}, false},
        {"an alarm", {low}, true},
        {"the same alarm", {low}, false},
        {"a second alarm on top", {low, deviation}, true},
        {"the same two", {low, deviation}, false},
        {"the same two the other way round", {deviation, low}, true},
        {"one picture twice, darker at its edges", {deviation, low, low}, true},
        {"the alarms gone", {}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const qint64 before = QGuiApplication::windowIcon().cacheKey();
        Evaluate(c.pictures);
        EXPECT_EQ(QGuiApplication::windowIcon().cacheKey() != before, c.newIcon);
    }
}

TEST(DockTile, SetsItsIconAgainOverOneSetElsewhere) {
    Evaluate({&alarmiconhigh()});
    const QIcon elsewhere(vapomonIcon());
    QGuiApplication::setWindowIcon(elsewhere);
    Evaluate({&alarmiconhigh()});
    EXPECT_NE(QGuiApplication::windowIcon().cacheKey(), elsewhere.cacheKey());
}

} // namespace
