#include "WindowFixture.h"
#include "Screenshot.h"

// A picture of the window after a good sample, for a person to look at.
TEST_F(WindowTest, WritesAScreenshotAfterAGoodSample) {
    Plug();
    window->ZOLMName->setText(QStringLiteral("Cellar"));
    Press(window->StartStop);
    ASSERT_EQ(window->LastSampleStatusResult, ZOLM_SUCCESS);
    EXPECT_TRUE(Screenshot::Save(window, QStringLiteral("main-window.png")));
}
