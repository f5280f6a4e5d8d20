#include "Vapomon.h"

#include "AlertWindow.h"
#include "MenuBar1.h"
#include "globals.h"
#include "SamplingTimer.h"
#include "SensorExchange.h"
#include "TextOutputStream.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

QPointer<Vapomon> Vapomon::shared;

namespace {

struct IntervalRow {
    const char *text;
    int milliseconds;
};

// The preferences store the row index, so the order is part of their meaning.
constexpr IntervalRow kSamplingIntervals[] = {
    {"5 Seconds", 5000},     {"15 Seconds", 15000}, {"30 Seconds", 30000},  {"45 Seconds", 45000},
    {"1 Minute", 60000},     {"5 Minutes", 300000}, {"10 Minutes", 600000}, {"15 Minutes", 900000},
    {"30 Minutes", 1800000}, {"1 hour", 3600000},   {"2 hours", 7200000},   {"12 hours", 43200000},
};
constexpr int kOneMinuteRow = 4;

// A date in 1900: no good sample yet.
QDateTime NoSampleYet() {
    QDateTime now = QDateTime::currentDateTime();
    QDate today = now.date();
    int day = std::min(today.day(), QDate(1900, today.month(), 1).daysInMonth());
    return QDateTime(QDate(1900, today.month(), day), now.time());
}

} // namespace

Vapomon *Vapomon::Shared(const std::function<void()> &beforeOpening) {
    if (shared == nullptr) {
        shared = new Vapomon;
        if (beforeOpening) {
            beforeOpening();
        }
        shared->show();
        shared->Event_Open();
    }
    return shared;
}

Vapomon::Vapomon() {
    Layout();
    CreateControls();
}

Vapomon::~Vapomon() {
    // The events of the widget's own teardown find no main window any more.
    shared = nullptr;
}

void Vapomon::Event_Open() {
    Initialize();
}

void Vapomon::Initialize() {
    TempC = RH = DewPtC = TempF = DewPtF = kUnsetValue;
    LastDewPtC = LastDewPtF = LastRH = LastTempC = LastTempF = kUnsetValue;
    TempAlarmHiLimit = TempAlarmLowLimit = TempAlarmDevLimit = kUnsetValue;
    RHAlarmHiLimit = RHAlarmLowLimit = RHAlarmDevLimit = kUnsetValue;
    DPAlarmHiLimit = DPAlarmLowLimit = DPAlarmDevLimit = kUnsetValue;
    Unit = QStringLiteral("C");
    UnitAddress = 0;
    SampleErrorCount = 0;
    LastSampleStatusResult = -1;
    LastSample = NoSampleYet();
    LogDataToFile = LogErrorsToDataFile = LogErrorsToSyslog = false;
    needsCleanupLater = AlarmActive = modified = false;
    AlarmTempEnabled = AlarmRHEnabled = AlarmDPEnabled = AlarmErrEnabled = false;
    AlarmEmailEnabled = AlarmLaunchExternalEnabled = AlarmChangeIconEnabled = AlarmAsErrorEnabled = false;
    LogFileOutputStream.reset();
    LogFileFolderItem.clear();
    AlarmProgramFolderItem.clear();
    AlarmEmailAddress.clear();
    AlarmEmailSubject.clear();

    for (int row = 0; row < static_cast<int>(std::size(kSamplingIntervals)); row++) {
        SamplingIntervalSelector->insertItem(row, QString::fromLatin1(kSamplingIntervals[row].text),
                                             kSamplingIntervals[row].milliseconds);
    }
    SamplingIntervalSelector->setCurrentIndex(kOneMinuteRow);

    loadingPrefs = true;
    LoadPrefs();
    if (isVisible()) {
        MoveOlderFormPasswordIntoKeyring();
    }
    loadingPrefs = false;
    // Closed while the preferences were read (a quit during an alert or the
    // keyring's wait): nothing more starts, and the run ends.
    if (!isVisible()) {
        return;
    }

    TempAlarmSetButton->setVisible(AlarmTempEnabled);
    RHAlarmSetButton->setVisible(AlarmRHEnabled);
    DPAlarmSetButton->setVisible(AlarmDPEnabled);
    UpdateUI();
    if (globals::gStartSamplingOnStartup) {
        StartStopAction();
    }
}

void Vapomon::Event_Close() {
    SensorName = ZOLMName->text();
    // Closed while the preferences are read: only part of them is in, and
    // the file on disk still holds them all.
    if (!loadingPrefs) {
        saving = true;
        Save();
        saving = false;
    }
    if (LogFileOutputStream != nullptr) {
        LogFileOutputStream->Close();
    }
}

void Vapomon::closeEvent(QCloseEvent *event) {
    // A quit while Save waits for the keyring: the close under way ends it.
    if (saving) {
        event->ignore();
        return;
    }
    // The alert LoadPrefs waits for does not go with its window by itself.
    if (loadingPrefs) {
        for (AlertWindow *alert : findChildren<AlertWindow *>()) {
            alert->close();
        }
    }
    // The exchange under way still uses the connection and the window's
    // state: close once it is over, keeping nothing of it.
    if (SensorExchange::InProgress()) {
        SensorExchange::Abandon();
        // Asked twice in one exchange (a quit, then the user): closes once.
        SensorExchange::AfterExchange([this] {
            if (isVisible()) {
                close();
            }
        });
        event->ignore();
        return;
    }
    Event_Close();
    event->accept();
}

void Vapomon::keyPressEvent(QKeyEvent *event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (enter && plain) {
        // As in a dialog: the focused push button, or else the default one.
        auto *focused = qobject_cast<QPushButton *>(focusWidget());
        QPushButton *button = focused != nullptr ? focused : StartStop;
        if (button->isEnabled()) {
            button->click();
            return;
        }
    }
    QMainWindow::keyPressEvent(event);
}

void Vapomon::Event_EnableMenuItems() {
    FilePreferences()->setEnabled(Logging->isEnabled());
}

QAction *Vapomon::FilePreferences() const {
    return MenuBar1::Shared()->FilePreferences;
}
