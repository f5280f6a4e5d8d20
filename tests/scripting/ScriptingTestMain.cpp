// The scripting tests run inside the program's own application object on a
// session bus of their own, which owns the program's bus name.
#include "App.h"
#include "SeamReset.h"
#include "TemporaryHome.h"

#include <QLocale>
#include <gtest/gtest.h>

int main(int argc, char **argv) {
    TemporaryHome home;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    SeamReset::Install();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    App app(argc, argv);
    if (!app.ClaimScriptingName()) {
        return 1;
    }
    return RUN_ALL_TESTS();
}
