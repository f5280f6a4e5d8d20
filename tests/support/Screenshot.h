#pragma once

#include <QString>

class QImage;
class QWidget;

// Pictures of windows for a person to look at, in the build tree's
// screenshots folder. A picture checks nothing: Save says whether it could be
// written (and on stderr why not), for the tests whose whole job it is; a
// layout check that also takes a picture passes or fails on the layout alone.
class Screenshot {
  public:
    static bool Save(const QImage &image, const QString &fileName);
    static bool Save(QWidget *widget, const QString &fileName);

    static QString Folder();
};
