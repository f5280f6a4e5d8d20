#pragma once

#include <QList>
#include <QPixmap>

// The application's tile, which on Linux is its window icon: a canvas that
// starts as the normal icon and takes the alarm marks drawn on it.
class DockTile {
  public:
    // Starts the canvas again as a fresh copy of the normal icon.
    static void ResetIcon();
    // Draws picture at its own size with its top-left corner on the tile's,
    // over what is there.
    static void DrawPicture(const QPixmap &picture);
    // Shows the canvas, unless the window system shows the same already:
    // each new window icon costs memory there and a trip to the X server.
    static void UpdateNow();

  private:
    struct Tile {
        QPixmap canvas;
        // The pictures on the canvas, in the order drawn, and those on the
        // icon last shown, known by its key.
        QList<qint64> drawn;
        QList<qint64> shown;
        qint64 shownIcon = 0;
    };
    static Tile &Shared();
};
