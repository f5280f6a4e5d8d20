// Starting and stopping sampling, the sampling tick and the sensor's removal.
#include "Vapomon.h"

#include "AlertWindow.h"
#include "SamplingTimer.h"
#include "SensorExchange.h"
#include "TextOutputStream.h"
#include "globals.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

const QString kStartCaption = QStringLiteral("Start");
const QString kStopCaption = QStringLiteral("Stop");

} // namespace

int32_t Vapomon::InitZOLM(int32_t unit) {
    return GetZOLMHandle(globals::gZOLMHandle.get(), unit, globals::gZOLMRemovedCallback);
}

void Vapomon::ReleaseZOLM(ZOLMHandle *block) {
    (void)block;
    ReleaseZOLMHandle(globals::gZOLMHandle.get());
}

void Vapomon::EnableStoppedOnlyControls(bool enabled) {
    Logging->setEnabled(enabled);
    Alarms->setEnabled(enabled);
    Event_EnableMenuItems();
    for (QToolButton *button : {TempAlarmSetButton, RHAlarmSetButton, DPAlarmSetButton}) {
        if (button->isVisibleTo(this)) {
            button->setEnabled(enabled);
        }
    }
}

int32_t Vapomon::StartSampling() {
    EnableStoppedOnlyControls(false);
    // A connection left open by an unplugged sensor, or, defensively, any
    // open one: never open over it.
    if (needsCleanupLater || globals::gZOLMHandle->eventSource != nullptr) {
        ReleaseZOLM(globals::gZOLMHandle.get());
        needsCleanupLater = false;
    }
    // Before the open, so that a failed open's error row reaches the file.
    ReopenDataLogForAppending();

    int32_t r = InitZOLM(0);
    if (r != ZOLM_SUCCESS) {
        LastSampleStatusResult = r;
        SampleErrorCount++;
        HandleErrors();
        // A failed start must not lock the user out of the settings.
        EnableStoppedOnlyControls(true);
        return r;
    }

    const bool reported = SampleAndReport();
    // Unplugged during that first sample: the removal has stopped sampling
    // already and said so.
    if (needsCleanupLater) {
        return ZOLM_ERROR_ZOLMNOTFOUND;
    }
    // The window was closed during it: sampling does not start.
    if (!reported) {
        StopSampling();
        return SensorExchange::kAbandoned;
    }

    samplingTimer->SetPeriod(SamplingIntervalSelector->currentData().toInt());
    samplingTimer->SetMode(SamplingTimer::kModeMultiple);
    ZOLMName->setReadOnly(true);
    ZOLMName->setEnabled(false);
    // Opened: a failed first sample is shown and counted, sampling goes on.
    return ZOLM_SUCCESS;
}

void Vapomon::StopSampling() {
    samplingTimer->SetMode(SamplingTimer::kModeOff);
    // The exchange under way may still have a row to write.
    SensorExchange::AfterExchange([this] {
        if (LogDataToFile && LogFileOutputStream != nullptr) {
            LogFileOutputStream->Close();
        }
    });
    ZOLMName->setReadOnly(false);
    ZOLMName->setEnabled(true);
    EnableStoppedOnlyControls(true);
    if (!needsCleanupLater) {
        // The exchange under way still uses the connection.
        SensorExchange::AfterExchange([this] { ReleaseZOLM(globals::gZOLMHandle.get()); });
    }
    LastTempC = LastTempF = LastDewPtC = LastDewPtF = LastRH = kUnsetValue;
}

void Vapomon::StartStopAction() {
    if (StartStop->text() != kStartCaption) {
        // Whatever the exchange under way brings is no longer wanted.
        SensorExchange::Abandon();
        StopSampling();
        StartStop->setText(kStartCaption);
        return;
    }
    // Stopped during an exchange that has not ended yet: this Start is
    // ignored, so that no connection is opened over the one still in use.
    if (SensorExchange::InProgress()) {
        return;
    }
    SensorName = ZOLMName->text();
    int32_t r = StartSampling();
    if (r != ZOLM_SUCCESS) {
        // Unplugged or closed meanwhile: that has been dealt with already.
        if (!needsCleanupLater && r != SensorExchange::kAbandoned) {
            AlertWindow::ShowModal(
                this,
                QStringLiteral("Sampling could not be started. Please check connection to ZOLM device and try again."));
        }
        StartStop->setText(kStartCaption);
        return;
    }
    StartStop->setText(kStopCaption);
}

void Vapomon::ZOLMDisconnect() {
    LastSampleStatusResult = ZOLM_ERROR_ZOLMNOTFOUND;
    SampleErrorCount++;
    HandleErrors();
    needsCleanupLater = true;
    StopSampling();
    StartStop->setText(kStartCaption);
    AlertWindow::ShowModal(this, QStringLiteral("This ZOLM device has been disconnected. Sampling has been stopped."));
}

void Vapomon::StartStop_Action() {
    StartStopAction();
}

void Vapomon::SamplingTimer_Action() {
    // A tick that comes while an exchange waits (a modal alert inside it)
    // would start a second exchange on the same connection.
    if (SensorExchange::InProgress()) {
        return;
    }
    SampleAndReport();
}

bool Vapomon::SampleAndReport() {
    // One exchange up to the end of the report: what a handler inside the
    // wait puts off (the unplug's close of the data log) comes after the
    // exchange's failure has been reported.
    const SensorExchange exchange;
    const int32_t r = GetSample(globals::gZOLMHandle.get());
    if (r == SensorExchange::kAbandoned) {
        return false;
    }
    sampleExchangeResult = r;
    UpdateUI();
    HandleAlarms();
    HandleErrors();
    LogToFile();
    return true;
}

void Vapomon::SamplingIntervalSelector_Change() {
    samplingTimer->SetPeriod(SamplingIntervalSelector->currentData().toInt());
}

void Vapomon::ReopenDataLogForAppending() {
    // Stopping closed the file in use; its rows go on at its end.
    if (LogFileOutputStream != nullptr && !LogFileOutputStream->IsOpen()) {
        LogFileOutputStream =
            std::make_unique<TextOutputStream>(LogFileOutputStream->Path(), TextOutputStream::Mode::Append);
    }
}
