#include "SeamReset.h"
#include "TemporaryHome.h"

#include <QApplication>

#include <gtest/gtest.h>

// The main of the widget tests: one application object for all of them, on
// the offscreen platform unless the caller chose another, so that the tests
// need no display, in a home of their own, with every answer hook given back
// to the user after each test.
int main(int argc, char **argv) {
    TemporaryHome home;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    testing::InitGoogleTest(&argc, argv);
    SeamReset::Install();
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
