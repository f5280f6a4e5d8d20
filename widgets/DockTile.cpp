#include "DockTile.h"

#include "Pictures.h"

#include <QGuiApplication>
#include <QIcon>
#include <QPainter>

QPixmap &DockTile::Canvas() {
    static QPixmap canvas;
    return canvas;
}

void DockTile::ResetIcon() {
    // A copy, not the cached icon itself, so drawing never marks the original.
    Canvas() = vapomonIcon().copy();
    QGuiApplication::setWindowIcon(QIcon(Canvas()));
}

void DockTile::DrawPicture(const QPixmap &picture) {
    if (Canvas().isNull() || picture.isNull()) {
        return;
    }
    {
        QPainter painter(&Canvas());
        painter.drawPixmap(0, 0, picture);
    }
    QGuiApplication::setWindowIcon(QIcon(Canvas()));
}
