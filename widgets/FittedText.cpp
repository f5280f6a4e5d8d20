#include "FittedText.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QVariant>

namespace {

constexpr int kSmallestPixelSize = 8;
// Where the label keeps the pixel size it had before its first fitting.
constexpr char kOwnPixelSize[] = "vapomonOwnPixelSize";

int OwnPixelSize(QLabel *label) {
    const QVariant kept = label->property(kOwnPixelSize);
    if (kept.isValid()) {
        return kept.toInt();
    }
    const int own = QFontInfo(label->font()).pixelSize();
    label->setProperty(kOwnPixelSize, own);
    return own;
}

} // namespace

void SetFittedText(QLabel *label, const QString &text) {
    const int width = label->contentsRect().width() - 2 * label->margin();
    QFont font = label->font();
    int size = OwnPixelSize(label);
    font.setPixelSize(size);
    while (size > kSmallestPixelSize && QFontMetrics(font).horizontalAdvance(text) > width) {
        font.setPixelSize(--size);
    }
    label->setFont(font);
    label->setText(text);
}
