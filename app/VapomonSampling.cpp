// Starting and stopping sampling, the sampling tick and the sensor's removal.
#include "Vapomon.h"

#include "AlertWindow.h"
#include "SamplingTimer.h"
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

void ShowAlert(const QString &message) {
    AlertWindow alert;
    alert.AlertMessage->setText(message);
    alert.ShowModal();
}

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

    int32_t r = InitZOLM(0);
    if (r != ZOLM_SUCCESS) {
        LastSampleStatusResult = r;
        SampleErrorCount++;
        HandleErrors();
        // A failed start must not lock the user out of the settings.
        EnableStoppedOnlyControls(true);
        return r;
    }
    ReopenDataLogForAppending();

    GetSample(globals::gZOLMHandle.get());
    UpdateUI();
    HandleErrors();
    LogToFile();
    // Unplugged during that first sample: the removal has stopped sampling
    // already and said so.
    if (needsCleanupLater) {
        RunWorkDeferredByTheExchange();
        return ZOLM_ERROR_ZOLMNOTFOUND;
    }

    samplingTimer->SetPeriod(SamplingIntervalSelector->currentData().toInt());
    samplingTimer->SetMode(SamplingTimer::kModeMultiple);
    ZOLMName->setReadOnly(true);
    ZOLMName->setEnabled(false);
    RunWorkDeferredByTheExchange();
    // Opened: a failed first sample is shown and counted, sampling goes on.
    return ZOLM_SUCCESS;
}

void Vapomon::StopSampling() {
    samplingTimer->SetMode(SamplingTimer::kModeOff);
    if (LogDataToFile && LogFileOutputStream != nullptr) {
        LogFileOutputStream->Close();
    }
    ZOLMName->setReadOnly(false);
    ZOLMName->setEnabled(true);
    EnableStoppedOnlyControls(true);
    if (!needsCleanupLater) {
        // The exchange under way still uses the connection.
        if (exchangeInProgress) {
            releaseAfterExchange = true;
        } else {
            ReleaseZOLM(globals::gZOLMHandle.get());
        }
    }
    LastTempC = LastTempF = LastDewPtC = LastDewPtF = LastRH = kUnset;
}

void Vapomon::StartStopAction() {
    if (StartStop->text() != kStartCaption) {
        StopSampling();
        StartStop->setText(kStartCaption);
        return;
    }
    // Stopped during an exchange that has not ended yet: this Start is
    // ignored, so that no connection is opened over the one still in use.
    if (exchangeInProgress) {
        return;
    }
    SensorName = ZOLMName->text();
    int32_t r = StartSampling();
    if (r != ZOLM_SUCCESS) {
        if (!needsCleanupLater) {
            ShowAlert(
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
    ShowAlert(QStringLiteral("This ZOLM device has been disconnected. Sampling has been stopped."));
}

void Vapomon::StartStop_Action() {
    StartStopAction();
}

void Vapomon::SamplingTimer_Action() {
    // A tick that comes while an exchange waits (a modal alert inside it)
    // would start a second exchange on the same connection.
    if (exchangeInProgress) {
        return;
    }
    GetSample(globals::gZOLMHandle.get());
    UpdateUI();
    HandleErrors();
    LogToFile();
    RunWorkDeferredByTheExchange();
}

void Vapomon::SamplingIntervalSelector_Change() {
    samplingTimer->SetPeriod(SamplingIntervalSelector->currentData().toInt());
}

void Vapomon::RunWorkDeferredByTheExchange() {
    if (releaseAfterExchange) {
        releaseAfterExchange = false;
        ReleaseZOLM(globals::gZOLMHandle.get());
    }
    if (closeAfterExchange) {
        closeAfterExchange = false;
        close();
    }
}

void Vapomon::ReopenDataLogForAppending() {
    // Stopping closed the file in use; its rows go on at its end.
    if (LogFileOutputStream != nullptr && !LogFileOutputStream->IsOpen()) {
        LogFileOutputStream =
            std::make_unique<TextOutputStream>(LogFileOutputStream->Path(), TextOutputStream::Mode::Append);
    }
}
