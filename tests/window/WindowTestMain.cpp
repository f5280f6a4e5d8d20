// The main window's tests run inside the program's own application object,
// offscreen, in a home of their own, with a locale pinned so that texts can
// be compared.
#include "App.h"
#include "SeamReset.h"
#include "TemporaryHome.h"

#include <QLocale>
#include <gtest/gtest.h>

int main(int argc, char **argv) {
    TemporaryHome home;
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    testing::InitGoogleTest(&argc, argv);
    SeamReset::Install();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    App app(argc, argv);
    return RUN_ALL_TESTS();
}
