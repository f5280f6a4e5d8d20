#pragma once

#include <QFont>
#include <QGroupBox>
#include <QString>
#include <QWidget>

// The dialogs' controls at the places their forms give in window
// coordinates, also for a control inside a group box, in the 12-point
// system font (sizes are for a 72-dpi screen, where a point is a pixel).
template <typename Control>
Control *PlaceControl(Control *control, const char *name, int left, int top, int width, int height) {
    control->setObjectName(QString::fromLatin1(name));
    QWidget *parent = control->parentWidget();
    const QPoint origin = parent->inherits("QGroupBox") ? parent->pos() : QPoint();
    control->setGeometry(left - origin.x(), top - origin.y(), width, height);
    QFont font;
    font.setPixelSize(12);
    control->setFont(font);
    return control;
}

// A group box that only frames controls made before it: it lies beneath
// them, so that they stay visible and take their clicks.
inline QGroupBox *PlaceFrame(QWidget *window, const QString &caption, const char *name, int left, int top, int width,
                             int height) {
    auto *box = PlaceControl(new QGroupBox(caption, window), name, left, top, width, height);
    box->setFocusPolicy(Qt::NoFocus);
    box->lower();
    return box;
}
