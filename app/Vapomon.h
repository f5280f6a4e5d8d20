#pragma once

#include "Keyring.h"
#include "KeyringEntry.h"
#include "UnsetValue.h"
#include "zolm.h"

#include <QDateTime>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

struct AlarmInputs;
struct AlarmLimits;
class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class SamplingTimer;
class TextOutputStream;
struct ModuleSettings;
struct WindowSettings;

// The main window: the readings, the sampling state, the data log and the
// alarm settings all live here. Its methods are all in app/, in one
// Vapomon*.cpp file for each job (sampling, display, alarms, logging, ...).
//
// Every handler (user input, timers, the removal notice, dialogs, scripting
// calls) may run inside the wait of a sample's exchange, where SampleZOLM
// runs the event loop. A new handler that touches the connection or the
// sampling state goes through SensorExchange: it asks InProgress, and what
// needs the exchange over goes into AfterExchange.
class Vapomon : public QMainWindow {
    Q_OBJECT

  public:
    // The one main window; made (and opened) on the first call, which runs
    // beforeOpening once the window is made, before its open step.
    static Vapomon *Shared(const std::function<void()> &beforeOpening = {});
    // The main window if it exists, without making one.
    static Vapomon *Existing() { return shared; }
    ~Vapomon() override;

    // Members, with the start values Initialize gives them.
    double TempC = kUnsetValue;
    double RH = kUnsetValue;
    double DewPtC = kUnsetValue;
    QString Unit = QStringLiteral("C");
    double TempF = kUnsetValue;
    double DewPtF = kUnsetValue;
    QDateTime LastSample;
    int32_t LastSampleStatusResult = -1;
    int32_t SampleErrorCount = 0;
    std::unique_ptr<TextOutputStream> LogFileOutputStream;
    QString LogFileFolderItem; // the data log's path; empty: none chosen
    bool LogDataToFile = false;
    bool LogErrorsToDataFile = false;
    bool LogErrorsToSyslog = false;
    bool dataLogFailureReported = false; // a failed write, said once until one succeeds
    bool needsCleanupLater = false;
    bool AlarmActive = false;
    QString SensorName;
    int32_t UnitAddress = 0;
    bool modified = false;
    bool AlarmTempEnabled = false;
    bool AlarmRHEnabled = false;
    bool AlarmDPEnabled = false;
    bool AlarmErrEnabled = false;
    double LastDewPtC = kUnsetValue;
    double LastDewPtF = kUnsetValue;
    double LastRH = kUnsetValue;
    double LastTempC = kUnsetValue;
    double LastTempF = kUnsetValue;
    QString AlarmEmailAddress;
    QString AlarmEmailSubject;
    bool AlarmEmailEnabled = false;
    QString AlarmProgramFolderItem; // the program's path; empty: none chosen
    bool AlarmLaunchExternalEnabled = false;
    bool AlarmChangeIconEnabled = false;
    double TempAlarmHiLimit = kUnsetValue;
    double TempAlarmLowLimit = kUnsetValue;
    double TempAlarmDevLimit = kUnsetValue;
    double RHAlarmHiLimit = kUnsetValue;
    double RHAlarmLowLimit = kUnsetValue;
    double RHAlarmDevLimit = kUnsetValue;
    double DPAlarmHiLimit = kUnsetValue;
    double DPAlarmLowLimit = kUnsetValue;
    double DPAlarmDevLimit = kUnsetValue;
    bool AlarmAsErrorEnabled = false;
    // What the last exchange itself returned: alarms overwrite
    // LastSampleStatusResult, and a good reading is logged all the same.
    int32_t sampleExchangeResult = -1;

    // The form's controls, each also found by its objectName.
    QGroupBox *TempGroupBox = nullptr;
    QLabel *TempUI = nullptr;
    QLabel *TempUnit = nullptr;
    QToolButton *TempAlarmSetButton = nullptr;
    QGroupBox *RHGroupBox = nullptr;
    QLabel *RHUI = nullptr;
    QLabel *StaticText3 = nullptr;
    QToolButton *RHAlarmSetButton = nullptr;
    QGroupBox *DPGroupBox = nullptr;
    QLabel *DewPtUI = nullptr;
    QLabel *DPUnit = nullptr;
    QToolButton *DPAlarmSetButton = nullptr;
    QComboBox *SamplingIntervalSelector = nullptr;
    QLabel *StaticText1 = nullptr;
    QPushButton *StartStop = nullptr;
    SamplingTimer *samplingTimer = nullptr; // the control "SamplingTimer"
    QComboBox *TempUnitSelector = nullptr;
    QLabel *StaticText2 = nullptr;
    QGroupBox *SampleGroupBox = nullptr;
    QLabel *LastSampled = nullptr;
    QGroupBox *StatusGroupBox = nullptr;
    QLabel *SampleStatus = nullptr;
    QLabel *ErrorCount = nullptr;
    QGroupBox *ErrCountGroupBox = nullptr;
    QGroupBox *SensorNameGroupBox = nullptr;
    QLineEdit *ZOLMName = nullptr;
    QPushButton *Logging = nullptr;
    QPushButton *Alarms = nullptr;

    // Opening, the form's events and menus.
    void Initialize();
    void Event_Open();
    void Event_Close();
    void Event_EnableMenuItems();
    QAction *FilePreferences() const;

    // Sampling and the device link.
    int32_t InitZOLM(int32_t unit);
    void ReleaseZOLM(ZOLMHandle *block);
    int32_t StartSampling();
    void StopSampling();
    void StartStopAction();
    void ZOLMDisconnect();
    void StartStop_Action();
    void SamplingTimer_Action();
    void SamplingIntervalSelector_Change();
    void TempUnitSelector_Change();

    // The settings: read at start, written at close, and the log options.
    void LoadPrefs();
    void Save();
    void Logging_Action();
    // The keyring for this run: one that timed out or was missing once is
    // not asked again before the next start.
    Keyring keyring;

    // One sample's road.
    int32_t GetSample(ZOLMHandle *handle);
    void UpdateUI();
    void HandleErrors();
    void LogToFile();
    // The alarm tests of the last readings, and the steps of each alarm fired.
    void HandleAlarms();

    // The alarm sheets and the buttons that open them.
    void GetAlarmActions();
    void GetAlarmSetpoints(const QString &kind);
    void Alarms_Action();
    void TempAlarmSetButton_Action();
    void RHAlarmSetButton_Action();
    void DPAlarmSetButton_Action();
    // Writes and flushes one row of any kind; a failed write goes to the
    // system log when errors go there.
    void WriteToDataLog(const QString &row);
    // The system-log line for a file the program could not write:
    // "<failure> <path>: <reason>", on one line.
    static void LogFileFailure(const QString &failure, const QString &path, const QString &reason);

  protected:
    void closeEvent(QCloseEvent *event) override;
    // Return and Enter press the focused push button, elsewhere the default
    // button StartStop, as in a dialog.
    void keyPressEvent(QKeyEvent *event) override;

  private:
    Vapomon();

    void Layout();
    void CreateControls();
    void CreateControls0();
    void CreateReadingsControls();
    void CreateSettingsControls();
    void CreateStatusControls();

    // Logging, Alarms, the shown alarm-set buttons and the Preferences item:
    // what may be used only while sampling is stopped.
    void EnableStoppedOnlyControls(bool enabled);
    void ReopenDataLogForAppending();
    // GetSample and the steps after it; false when the exchange was
    // abandoned, which leaves no trace.
    bool SampleAndReport();

    // The three alarm actions and what they read.
    void SendAlarmEmail(int alarmNumber);
    void LaunchAlarmProgram();
    AlarmLimits AlarmLimitsHeld() const;
    AlarmInputs AlarmTestInputs() const;

    // LoadPrefs' parts; each false when the window was closed meanwhile
    // (its alerts and the keyring's wait run the event loop).
    bool LoadModuleSettings(const ModuleSettings &settings);
    bool LoadWindowSettings(const WindowSettings &settings);
    bool LoadLogFile(const QString &path);
    bool LoadAlarmProgram(const QString &path);
    // A modal alert over the window; false when the window closed meanwhile.
    bool ShowLoadAlert(const char *message);
    WindowSettings StoredWindowSettings() const;
    // Brings the keyring in line with the mail settings; true when it then
    // holds the password in use (or none is to be kept).
    bool StorePasswordInKeyring();
    // The older file's password, once in the keyring, leaves the file.
    void MoveOlderFormPasswordIntoKeyring();
    // Opens the chosen data log; on failure says so and turns logging off.
    void OpenDataLog(const QString &path, bool keepRows);
    void TurnDataLogOff();

    bool loadingPrefs = false;
    bool saving = false;
    bool passwordFromOlderFile = false;
    // What the keyring holds for this run, as far as it is known: the
    // password read at start or stored since. Save writes only a change.
    std::optional<KeyringEntry> keyringEntry;

    static QPointer<Vapomon> shared;
};
