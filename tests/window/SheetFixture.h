#pragma once

#include "WindowFixture.h"

#include <QApplication>
#include <QTimer>
#include <functional>

// Drives a sheet that a window method runs modally: once the sheet of type
// Sheet is on screen, act runs on it and must close it; if it did not (a
// failed assertion returns early), Cancel closes it so the test cannot hang.
template <typename Sheet> void WhileSheetOpen(QWidget *window, const std::function<void(Sheet *)> &act) {
    auto *poll = new QTimer(window);
    QObject::connect(poll, &QTimer::timeout, window, [window, poll, act] {
        Sheet *sheet = window->findChild<Sheet *>();
        if (sheet == nullptr || !sheet->isVisible() || QApplication::activeModalWidget() != sheet) {
            return;
        }
        poll->deleteLater();
        poll->stop();
        act(sheet);
        if (sheet->isVisible()) {
            sheet->Cancel_Action();
        }
    });
    poll->start(10);
}
