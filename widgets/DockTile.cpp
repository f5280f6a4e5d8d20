#include "DockTile.h"

#include "Pictures.h"

#include <QGuiApplication>
#include <QIcon>
#include <QPainter>

DockTile::Tile &DockTile::Shared() {
    static Tile tile;
    return tile;
}

void DockTile::ResetIcon() {
    Tile &tile = Shared();
    // A copy, not the cached icon itself, so drawing never marks the original.
    tile.canvas = vapomonIcon().copy();
    tile.drawn.clear();
}

void DockTile::DrawPicture(const QPixmap &picture) {
    Tile &tile = Shared();
    if (tile.canvas.isNull() || picture.isNull()) {
        return;
    }
    {
        QPainter painter(&tile.canvas);
        painter.drawPixmap(0, 0, picture);
    }
    // Drawn over itself a half-transparent picture darkens, so the order
    // and the repeats count, not only the set.
    tile.drawn.append(picture.cacheKey());
}

void DockTile::UpdateNow() {
    Tile &tile = Shared();
    // Another icon may have been set since, by a new application object.
    const QIcon current = QGuiApplication::windowIcon();
    const bool stillShown = !current.isNull() && current.cacheKey() == tile.shownIcon;
    if (tile.canvas.isNull() || (stillShown && tile.shown == tile.drawn)) {
        return;
    }
    const QIcon icon(tile.canvas);
    QGuiApplication::setWindowIcon(icon);
    tile.shown = tile.drawn;
    tile.shownIcon = icon.cacheKey();
}
