// The module's set-up: what it owns is made in one place, which releases
// what it replaces, and one reset gives every start value.
#include "EmulatorProcess.h"
#include "SensorDirectory.h"
#include "globals.h"

#include <gtest/gtest.h>

class OwnedObjectsTest : public testing::Test {
  protected:
    void TearDown() override { globals::gReleaseOwnedObjects(); }

    SensorDirectory sensors;
};

TEST_F(OwnedObjectsTest, MakingThemAgainReleasesTheOpenSensor) {
    // A sensor that turns away a second connection while one is open.
    EmulatorProcess sensor(sensors.socket("sensor0"), {"--exclusive"});
    globals::gCreateOwnedObjects();
    ASSERT_EQ(GetZOLMHandle(globals::gZOLMHandle.get(), 0, nullptr), ZOLM_SUCCESS);

    globals::gCreateOwnedObjects();
    EXPECT_EQ(globals::gZOLMHandle->interface, -1) << "the new record starts closed";
    EXPECT_EQ(GetZOLMHandle(globals::gZOLMHandle.get(), 0, nullptr), ZOLM_SUCCESS)
        << "the replaced record's connection still holds the sensor";
}

TEST_F(OwnedObjectsTest, TheResetGivesEveryStartValue) {
    globals::gStartSamplingOnStartup = globals::gSkipLoggingUnits = true;
    globals::gSMTPNeedAuth = globals::gSMTPGoodToGo = true;
    globals::gSMTPServer = globals::gMailSenderAddress = QStringLiteral("x");
    globals::gSMTPServerUsername = globals::gSMTPServerPassword = QStringLiteral("x");
    globals::gDylibVersionString = QStringLiteral("ZOLM 1.0 (emulated)");
    globals::gMacBuildType = QStringLiteral("PowerPC");

    globals::ResetSettings();
    EXPECT_FALSE(globals::gStartSamplingOnStartup || globals::gSkipLoggingUnits || globals::gSMTPNeedAuth ||
                 globals::gSMTPGoodToGo);
    EXPECT_TRUE(globals::gSMTPServer.isEmpty() && globals::gMailSenderAddress.isEmpty() &&
                globals::gSMTPServerUsername.isEmpty() && globals::gSMTPServerPassword.isEmpty());
    // The driver's version text, all of its 32 characters.
    EXPECT_EQ(globals::gDylibVersionString.size(), 32);
    EXPECT_TRUE(globals::gDylibVersionString.startsWith(QStringLiteral("1.1.1 ")));
    EXPECT_TRUE(globals::gDylibVersionString.endsWith(QStringLiteral(" Universal Binary")));
    EXPECT_EQ(globals::gMacBuildType.toStdString(), "Universal Binary");
}
