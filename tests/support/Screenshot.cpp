/*
 * Writes images as files into one fixed folder, which is made on demand; the widget overload
 * renders the widget and passes the image on.
 */
#include "Screenshot.h"

#include <QDir>
#include <QImage>
#include <QWidget>
#include <iostream>

QString Screenshot::Folder() {
    return QStringLiteral(VAPOMON_SCREENSHOT_DIR);
}

bool Screenshot::Save(const QImage &image, const QString &fileName) {
    const QString path = QDir(Folder()).filePath(fileName);
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(Folder()) || !image.save(path)) {
        std::cerr << "screenshot not written: " << path.toStdString() << '\n';
        return false;
    }
    return true;
}

bool Screenshot::Save(QWidget *widget, const QString &fileName) {
    return Save(widget->grab().toImage(), fileName);
}
