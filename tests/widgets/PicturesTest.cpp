/*
 * Checks the pictures through the functions that hand them out: one shared object for each, at a
 * fixed size, with the opaque pixels where they belong. The alarm marks and the cursor are tested
 * pixel by pixel. The last test drives CachedPicture directly, with a file that first is missing,
 * then appears, then is removed again.
 */
#include "CachedPicture.h"
#include "Pictures.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

bool isTransparentAt(const QPixmap &pixmap, QPoint point) {
    return pixmap.toImage().pixelColor(point).alpha() == 0;
}

TEST(Pictures, LoadOnceAtTheirSizesOnTransparentGround) {
    struct Case {
        const char *name;
        const QPixmap &(*accessor)();
        QSize size;
    };
    const Case cases[] = {
        {"alarmicon", alarmicon, {128, 128}},
        {"alarmiconlow", alarmiconlow, {128, 128}},
        {"alarmiconhigh", alarmiconhigh, {128, 128}},
        {"alerticon", alerticon, {62, 66}},
        {"zolmlogo", zolmlogo, {160, 64}},
        {"corvane", corvane, {518, 49}},
        {"vapomonIcon", vapomonIcon, {128, 128}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QPixmap &picture = c.accessor();
        ASSERT_FALSE(picture.isNull());
        EXPECT_EQ(picture.size(), c.size);
        // The same address shows one kept object; the same cache key shows that its contents were
        // not loaded anew.
        EXPECT_EQ(&c.accessor(), &picture);
        EXPECT_EQ(c.accessor().cacheKey(), picture.cacheKey());

        // A new QImage has undefined pixels until it is filled. Images of different formats never
        // compare equal, so the picture is converted to the format of the blank one; otherwise an
        // empty picture would pass.
        QImage blank(c.size, QImage::Format_ARGB32_Premultiplied);
        blank.fill(Qt::transparent);
        EXPECT_NE(picture.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied), blank);
        EXPECT_TRUE(isTransparentAt(picture, {0, 0}));
    }
}

// The marks are drawn over the whole application icon: each is a badge in
// the lower right corner and leaves the rest of the icon to be seen.
TEST(Pictures, AlarmMarksCoverOnlyTheLowerRightCorner) {
    for (const QPixmap *mark : {&alarmicon(), &alarmiconlow(), &alarmiconhigh()}) {
        const QImage image = mark->toImage();
        int inCorner = 0;
        int elsewhere = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixelColor(x, y).alpha() != 0) {
                    // The corner is the 72 by 72 pixels from (56, 56) to (127, 127); a pixel at
                    // (56, 55) already counts as elsewhere.
                    ++(x >= 56 && y >= 56 ? inCorner : elsewhere);
                }
            }
        }
        EXPECT_GT(inCorner, 0);
        EXPECT_EQ(elsewhere, 0);
    }
}

TEST(Pictures, FingerIsACursorOfItsOwnPointingWithItsTip) {
    const QCursor &finger = Finger();
    EXPECT_EQ(&Finger(), &finger);
    // Only a bitmap cursor has a pixmap to examine below.
    ASSERT_EQ(finger.shape(), Qt::BitmapCursor);
    const QPixmap hand = finger.pixmap();
    EXPECT_EQ(hand.size(), QSize(32, 32));
    EXPECT_NE(hand.cacheKey(), alarmicon().cacheKey());
    EXPECT_FALSE(isTransparentAt(hand, finger.hotSpot()));
    EXPECT_LT(finger.hotSpot().y(), 4);
}

TEST(CachedPicture, KeepsNothingUntilTheFileLoadsThenReadsItNoMore) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("mark.svg"));
    CachedPicture picture(path);
    // A failed load must not be remembered: the same object has to try again once the file exists.
    EXPECT_TRUE(picture.get().isNull());

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10"><rect width="20" height="10"/></svg>)");
    file.close();
    const QPixmap &loaded = picture.get();
    ASSERT_FALSE(loaded.isNull());
    EXPECT_EQ(loaded.size(), QSize(20, 10));
    const qint64 key = loaded.cacheKey();

    // With the file gone another read could only fail, so an unchanged address and key mean the
    // kept picture was used.
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_EQ(&picture.get(), &loaded);
    EXPECT_EQ(picture.get().cacheKey(), key);
}

} // namespace
