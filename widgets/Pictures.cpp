#include "Pictures.h"

#include "CachedPicture.h"

#include <optional>

// The resource file registers itself from a static initializer, which the
// linker drops from a static library unless something refers to it. This
// reference keeps it; registering a second time does nothing.
static const QPixmap &loaded(CachedPicture &picture) {
    Q_INIT_RESOURCE(pictures);
    return picture.get();
}

const QPixmap &alarmicon() {
    static CachedPicture picture(QStringLiteral(":/pictures/alarmicon.svg"));
    return loaded(picture);
}

const QPixmap &alarmiconlow() {
    static CachedPicture picture(QStringLiteral(":/pictures/alarmiconlow.svg"));
    return loaded(picture);
}

const QPixmap &alarmiconhigh() {
    static CachedPicture picture(QStringLiteral(":/pictures/alarmiconhigh.svg"));
    return loaded(picture);
}

const QPixmap &alerticon() {
    static CachedPicture picture(QStringLiteral(":/pictures/alerticon.svg"));
    return loaded(picture);
}

const QPixmap &zolmlogo() {
    static CachedPicture picture(QStringLiteral(":/pictures/zolmlogo.svg"));
    return loaded(picture);
}

const QPixmap &corvane() {
    static CachedPicture picture(QStringLiteral(":/pictures/corvane.svg"));
    return loaded(picture);
}

const QPixmap &vapomonIcon() {
    static CachedPicture picture(QStringLiteral(":/pictures/vapomon.svg"));
    return loaded(picture);
}

const QCursor &Finger() {
    static CachedPicture picture(QStringLiteral(":/pictures/Finger.svg"));
    static std::optional<QCursor> finger;
    if (!finger) {
        const QPixmap &hand = loaded(picture);
        if (hand.isNull()) {
            static const QCursor arrow(Qt::ArrowCursor);
            return arrow;
        }
        // The tip of the index finger.
        finger.emplace(hand, 13, 2);
    }
    return *finger;
}
