// Texts set into fixed labels at run time: shown whole in a smaller size of
// the label's own font when they must be, never cut, never below 8 px.
#include "FittedText.h"

#include <QFontMetrics>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

int Width(const QLabel &label) {
    return QFontMetrics(label.font()).horizontalAdvance(label.text());
}

TEST(FittedText, ShrinksOnlyAsFarAsTheTextNeedsAndGrowsBackForAShortOne) {
    const QString longer = QStringLiteral("Temperature deviation alarm");
    QLabel label;
    QFont own = label.font();
    own.setPixelSize(10);
    own.setBold(true);
    label.setFont(own);
    // Three pixels short of that text in the label's own size.
    const int width = QFontMetrics(own).horizontalAdvance(longer) - 3;
    label.setGeometry(0, 0, width, 20);

    struct Case {
        QString text;
        int expectedPixelSize; // 0: below the label's own size, whatever fits
    };
    const Case cases[] = {
        {QStringLiteral("OK"), 10}, {longer, 0}, {QStringLiteral("OK"), 10}, {longer.repeated(3), 8}, {QString(), 10},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        SetFittedText(&label, c.text);
        EXPECT_EQ(label.text(), c.text) << "never cut";
        const int size = label.font().pixelSize();
        if (c.expectedPixelSize == 0) {
            EXPECT_LT(size, 10);
            EXPECT_GE(size, 8);
            EXPECT_LE(Width(label), width);
            QFont oneLarger = label.font();
            oneLarger.setPixelSize(size + 1);
            EXPECT_GT(QFontMetrics(oneLarger).horizontalAdvance(label.text()), width) << "as large as fits";
        } else {
            EXPECT_EQ(size, c.expectedPixelSize);
        }
        EXPECT_TRUE(label.font().bold()) << "the same font";
        EXPECT_EQ(label.font().family(), own.family());
    }
}

} // namespace
