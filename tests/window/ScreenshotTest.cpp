#include "WindowFixture.h"

#include <QDir>

// A picture of the window after a good sample, for a person to look at.
TEST_F(WindowTest, WritesAScreenshotAfterAGoodSample) {
    Plug();
    window->ZOLMName->setText(QStringLiteral("Cellar"));
    Press(window->StartStop);
    ASSERT_EQ(window->LastSampleStatusResult, ZOLM_SUCCESS);
    ASSERT_TRUE(QDir().mkpath(QStringLiteral(VAPOMON_SCREENSHOT_DIR)));
    EXPECT_TRUE(window->grab().save(QStringLiteral(VAPOMON_SCREENSHOT_DIR "/main-window.png")));
}
