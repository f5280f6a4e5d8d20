/*
 * Compares the window's labels and stored readings with values worked out from the raw numbers the
 * sensor is told to send. A raw temperature r means r * 0.01 - 41.1111 degrees C, and Start and
 * each SamplingTimer_Action take one sample, using up a list of raw values in order. The last test
 * takes no sample: it sets the status and the error count itself and has HandleErrors update the
 * labels.
 */
#include "StatusCodes.h"
#include "WindowFixture.h"

namespace {

const QString kTwentyTwoHyphens(22, QLatin1Char('-'));

// Whether label shows its whole text, measured with the font it now has.
bool ShowsWhole(const QLabel *label) {
    // The font is read at the time of the call because HandleErrors may have changed its size for
    // the present text.
    return QFontMetrics(label->font()).horizontalAdvance(label->text()) <= label->contentsRect().width();
}

} // namespace

TEST_F(WindowTest, ShowsDashesBeforeAnySample) {
    EXPECT_EQ(window->TempUI->text(), QStringLiteral("---.--"));
    EXPECT_EQ(window->RHUI->text(), QStringLiteral("---.-"));
    EXPECT_EQ(window->DewPtUI->text(), QStringLiteral("---.--"));
    EXPECT_EQ(window->TempUnit->text(), QStringLiteral("C"));
    EXPECT_EQ(window->DPUnit->text(), QStringLiteral("C"));
    EXPECT_EQ(window->LastSampled->text(), kTwentyTwoHyphens);

    // A change of unit must not convert the unset value into a number.
    window->TempUnitSelector->setCurrentIndex(1);
    EXPECT_EQ(window->TempUI->text(), QStringLiteral("---.--"));
    EXPECT_EQ(window->TempUnit->text(), QStringLiteral("F"));
}

TEST_F(WindowTest, ShowsAGoodSampleInEitherUnit) {
    Plug({"--temperature", "6500", "--humidity", "1500"});
    Press(window->StartStop);
    EXPECT_EQ(window->TempUI->text(), QStringLiteral("23.89"));
    EXPECT_EQ(window->RHUI->text(), QStringLiteral("50.3"));
    EXPECT_EQ(window->DewPtUI->text(), QStringLiteral("12.93"));
    EXPECT_NE(window->LastSampled->text(), kTwentyTwoHyphens);

    // No new sample is taken: the shown reading is converted, 23.8889 * 1.8 + 32 = 75.00. The dew
    // point shows that the rounded text is not the source, as 12.93 * 1.8 + 32 would give 55.27
    // and not 55.28.
    window->TempUnitSelector->setCurrentIndex(1);
    EXPECT_EQ(window->Unit, QStringLiteral("F"));
    EXPECT_EQ(window->TempUI->text(), QStringLiteral("75.00"));
    EXPECT_EQ(window->RHUI->text(), QStringLiteral("50.3"));
    EXPECT_EQ(window->DewPtUI->text(), QStringLiteral("55.28"));
    EXPECT_EQ(window->TempUnit->text(), QStringLiteral("F"));
    EXPECT_EQ(window->DPUnit->text(), QStringLiteral("F"));

    window->TempUnitSelector->setCurrentIndex(0);
    EXPECT_EQ(window->TempUI->text(), QStringLiteral("23.89"));
}

TEST_F(WindowTest, AFailedSampleLeavesTheDisplayAsItWas) {
    Plug({"--drop", "3"});
    Press(window->StartStop);
    const QString shownTime = window->LastSampled->text();
    const QDateTime sampled = window->LastSample;
    // The second sample fails: only the status and the error count may change, and the shown time
    // stays that of the last good reading.
    window->SamplingTimer_Action();
    EXPECT_EQ(window->LastSampleStatusResult, ZOLM_ERROR_READTIMEOUT);
    EXPECT_EQ(window->TempUI->text(), QStringLiteral("23.89"));
    EXPECT_EQ(window->LastSampled->text(), shownTime);
    EXPECT_EQ(window->LastSample, sampled);
    EXPECT_EQ(window->SampleErrorCount, 1);
}

TEST_F(WindowTest, ANaNDewPointShowsDashes) {
    // Humidity below 0 % has no logarithm.
    Plug({"--temperature", "6611", "--humidity", "98"});
    // The raw 6611 gives 24.9989, shown as 25.00. The negative humidity is shown as it is, and
    // only the dew point falls back to dashes.
    Press(window->StartStop);
    EXPECT_EQ(window->TempUI->text(), QStringLiteral("25.00"));
    EXPECT_EQ(window->RHUI->text(), QStringLiteral("-0.1"));
    EXPECT_EQ(window->DewPtUI->text(), QStringLiteral("---.--"));
}

TEST_F(WindowTest, PreviousValuesFollowGoodSamplesAndStopUnsetsThem) {
    Plug({"--temperature", "6500,6600,6700"});
    Press(window->StartStop);
    // The first sample has nothing before it. The second moves 23.8889 to LastTempC and puts
    // 24.8889 in TempC.
    EXPECT_EQ(window->LastTempC, kUnsetValue);
    window->SamplingTimer_Action();
    EXPECT_DOUBLE_EQ(window->LastTempC, 6500 * 0.01 - 41.1111);
    EXPECT_DOUBLE_EQ(window->TempC, 6600 * 0.01 - 41.1111);

    // Stop unsets the previous values but keeps the current ones, which is why the next start has
    // 24.8889 to hand down.
    Press(window->StartStop); // Stop
    EXPECT_EQ(window->LastTempC, kUnsetValue);
    EXPECT_EQ(window->LastRH, kUnsetValue);
    EXPECT_DOUBLE_EQ(window->TempC, 6600 * 0.01 - 41.1111);

    Press(window->StartStop); // Start again: the readings before the stop become the previous ones
    EXPECT_DOUBLE_EQ(window->LastTempC, 6600 * 0.01 - 41.1111);
    EXPECT_DOUBLE_EQ(window->TempC, 6700 * 0.01 - 41.1111);
}

// The longest texts the status and error-count labels are given: every
// status of the table, an error count of five digits.
TEST_F(WindowTest, TheStatusAndErrorCountTextsAreShownWhole) {
    // Walks the whole range of codes and skips the gaps, so a status added to the table within it
    // is measured here too.
    for (int code = -1; code <= 255; code++) {
        const std::optional<StatusText> status = FindStatus(code);
        if (!status) {
            continue;
        }
        SCOPED_TRACE(code);
        window->LastSampleStatusResult = code;
        window->HandleErrors();
        EXPECT_EQ(window->SampleStatus->text().toStdString(), status->shortText);
        EXPECT_TRUE(ShowsWhole(window->SampleStatus));
        // A long text may be fitted by a smaller font, but not by one below 8 pixels.
        EXPECT_GE(window->SampleStatus->font().pixelSize(), 8);
    }
    // Has to follow the long texts: it shows that a label shrunk for one of them gets its 10
    // pixels back.
    window->LastSampleStatusResult = kStatusOK;
    window->HandleErrors();
    EXPECT_EQ(window->SampleStatus->font().pixelSize(), 10) << "a short text in the label's own size";

    window->SampleErrorCount = 12345;
    window->HandleErrors();
    EXPECT_TRUE(ShowsWhole(window->ErrorCount));
}
