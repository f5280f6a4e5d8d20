#pragma once

#include <QPixmap>

// The application's tile, which on Linux is its window icon: a canvas that
// starts as the normal icon and takes the alarm marks drawn on it.
class DockTile {
  public:
    // A fresh copy of the normal icon, shown at once.
    static void ResetIcon();
    // Draws picture at its own size with its top-left corner on the tile's,
    // over what is there, and shows the result at once.
    static void DrawPicture(const QPixmap &picture);

  private:
    static QPixmap &Canvas();
};
