#pragma once

#include <QFont>
#include <QGroupBox>
#include <QMainWindow>
#include <QPoint>
#include <QString>
#include <QWidget>

// Sizes are for a 72-dpi screen, where a point is a pixel.
inline QFont FontOfPoints(int points) {
    QFont font;
    font.setPixelSize(points);
    return font;
}

// Names control and places it at window coordinates, inside whatever parent
// holds it (group boxes have no layout, so their places hold already). A main
// window's coordinates are those of its content, below the menu bar.
template <typename Control>
Control *PlaceControl(Control *control, const char *name, int left, int top, int width, int height, int points = 12) {
    control->setObjectName(QString::fromLatin1(name));
    const QWidget *parent = control->parentWidget();
    const QWidget *frame = parent->window();
    if (const auto *mainWindow = qobject_cast<const QMainWindow *>(frame)) {
        frame = mainWindow->centralWidget();
    }
    const QPoint origin = parent->mapTo(frame, QPoint());
    control->setGeometry(left - origin.x(), top - origin.y(), width, height);
    control->setFont(FontOfPoints(points));
    return control;
}

// A page of a tab panel finds its place only when the panel is first shown:
// this moves the page's controls back to the window coordinates they were
// placed at, given where the page lay then.
inline void KeepWindowPlaces(QWidget *page, QPoint pageOriginWhenPlaced) {
    const QPoint shift = pageOriginWhenPlaced - page->mapTo(page->window(), QPoint());
    for (QWidget *control : page->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        control->move(control->pos() + shift);
    }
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
