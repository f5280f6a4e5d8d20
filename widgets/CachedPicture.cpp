#include "CachedPicture.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <utility>

CachedPicture::CachedPicture(QString path) : path_(std::move(path)) {}

const QPixmap &CachedPicture::get() {
    if (pixmap_.isNull()) {
        QSvgRenderer renderer(path_);
        if (renderer.isValid() && !renderer.defaultSize().isEmpty()) {
            QImage image(renderer.defaultSize(), QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            renderer.render(&painter);
            painter.end();
            pixmap_ = QPixmap::fromImage(image);
        }
    }
    return pixmap_;
}
