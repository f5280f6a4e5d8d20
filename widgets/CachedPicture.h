#pragma once

#include <QPixmap>
#include <QString>

// A picture drawn from an SVG file at the size the file gives, the first time
// it is asked for, and kept from then on. A file that cannot be read or drawn
// leaves nothing behind, so the next request tries again.
class CachedPicture {
  public:
    explicit CachedPicture(QString path);

    // The picture, or an empty pixmap while the file cannot be drawn.
    const QPixmap &get();

  private:
    QString path_;
    QPixmap pixmap_;
};
