// The preferences: read into the module and the window at start, written
// from them at close, and the SMTP password in the keyring.
#include "Vapomon.h"

#include "AlertWindow.h"
#include "FileChecks.h"
#include "Preferences.h"
#include "PreferencesAlerts.h"
#include "PreferencesFile.h"
#include "PreferencesReader.h"
#include "PreferencesWriter.h"
#include "SamplingTimer.h"
#include "TextOutputStream.h"
#include "VapomonVersion.h"
#include "globals.h"

#include <QComboBox>

namespace {

// Carries the settings between the preferences file, the globals and the window's members, and
// keeps the SMTP password in the keyring. Loading applies the stored elements one after another,
// and a Load method returns false to end it when the window is no longer visible after an alert or
// a keyring request. Saving writes the file, without the password, and then updates the keyring.
// keyringEntry remembers what the keyring is known to hold, so that an unchanged password costs no
// request. A password found in an older file is flagged by LoadPrefs and moved afterwards by
// MoveOlderFormPasswordIntoKeyring.
ModuleSettings StoredModuleSettings() {
    using namespace globals;
    ModuleSettings settings;
    settings.autoStart = gStartSamplingOnStartup;
    settings.skipLoggingUnits = gSkipLoggingUnits;
    settings.smtpNeedAuth = gSMTPNeedAuth;
    settings.smtpServer = gSMTPServer;
    settings.mailFrom = gMailSenderAddress;
    settings.smtpUsername = gSMTPServerUsername;
    return settings;
}

// While Save waits for the keyring no sample may be taken: the timer is
// off for that time and runs on afterwards as it did.
class SamplingPause {
  public:
    // The initialiser list reads the mode before the body turns the timer off. The destructor puts
    // it back on every return from the enclosing scope.
    explicit SamplingPause(SamplingTimer *timer) : timer_(timer), mode_(timer->Mode()) {
        timer_->SetMode(SamplingTimer::kModeOff);
    }
    ~SamplingPause() { timer_->SetMode(mode_); }
    // A copy would set the timer's mode a second time when it is destroyed.
    SamplingPause(const SamplingPause &) = delete;
    SamplingPause &operator=(const SamplingPause &) = delete;

  private:
    SamplingTimer *timer_;
    int mode_;
};

} // namespace

void Vapomon::LoadPrefs() {
    const PreferencesFileContents file = ReadPreferencesFile();
    // Any state but Read ends the load without an alert, and the settings keep their present
    // values.
    if (file.state != PreferencesFileContents::State::Read) {
        return;
    }
    const StoredPreferences stored = ReadPreferences(file.bytes);
    if (!stored.wellFormed) {
        ShowLoadAlert(kPreferencesNotReadAlert);
        return;
    }
    for (const StoredElement &element : stored.elements) {
        const bool open = std::holds_alternative<ModuleSettings>(element)
                              ? LoadModuleSettings(std::get<ModuleSettings>(element))
                              : LoadWindowSettings(std::get<WindowSettings>(element));
        // The window has gone: the remaining elements are not applied.
        if (!open) {
            return;
        }
    }
}

bool Vapomon::LoadModuleSettings(const ModuleSettings &settings) {
    using namespace globals;
    gStartSamplingOnStartup = settings.autoStart;
    gSkipLoggingUnits = settings.skipLoggingUnits;
    gSMTPNeedAuth = settings.smtpNeedAuth;
    gSMTPServer = settings.smtpServer;
    gSMTPServerUsername = settings.smtpUsername;
    gMailSenderAddress = settings.mailFrom;
    // A password from the file takes precedence, and the keyring is not asked. The flag lets
    // MoveOlderFormPasswordIntoKeyring store it there later.
    if (!settings.olderFormPassword.isEmpty()) {
        gSMTPServerPassword = settings.olderFormPassword;
        passwordFromOlderFile = true;
    } else if (gSMTPNeedAuth) {
        const Keyring::Lookup lookup = keyring.ReadPassword(gSMTPServer, gSMTPServerUsername);
        // The window can be closed while the keyring is being asked, and then the answer is
        // dropped.
        if (!isVisible()) {
            return false;
        }
        if (lookup.answer == Keyring::Answer::Done) {
            gSMTPServerPassword = lookup.password;
            // Noted as already stored, so that a Save with the same server, user and password
            // leaves the keyring alone.
            keyringEntry = KeyringEntry{gSMTPServer, gSMTPServerUsername, lookup.password};
        }
    }
    gApplyMailReadinessRule();
    return true;
}

// The switches are set before the two calls at the end, because LoadLogFile and LoadAlarmProgram
// turn some of them off again when the file or program cannot be used.
bool Vapomon::LoadWindowSettings(const WindowSettings &settings) {
    LogDataToFile = settings.logDataToFile;
    LogErrorsToDataFile = settings.logErrorsToDataFile;
    LogErrorsToSyslog = settings.logErrorsToSyslog;
    AlarmTempEnabled = settings.alarmTempEnabled;
    AlarmRHEnabled = settings.alarmRHEnabled;
    AlarmDPEnabled = settings.alarmDPEnabled;
    AlarmErrEnabled = settings.alarmErrEnabled;
    AlarmEmailEnabled = settings.alarmEmailEnabled;
    AlarmLaunchExternalEnabled = settings.alarmLaunchExternalEnabled;
    AlarmChangeIconEnabled = settings.alarmChangeIconEnabled;
    AlarmAsErrorEnabled = settings.alarmAsErrorEnabled;
    SensorName = settings.sensorName;
    AlarmEmailAddress = settings.alarmEmailAddress;
    AlarmEmailSubject = settings.alarmEmailSubject;
    // A row outside the list keeps the selection: an empty one would give
    // the timer a period of 0 ms.
    if (settings.samplingIntervalRow != kNoRow) {
        SamplingIntervalSelector->setCurrentIndex(settings.samplingIntervalRow);
    }
    if (settings.temperatureUnitRow != kNoRow) {
        // A changed row runs TempUnitSelector_Change, which sets Unit and redraws: with row 0
        // selected, a stored 1 gives F, while a stored 0 emits no signal. SensorName is set above
        // because that redraw shows it.
        TempUnitSelector->setCurrentIndex(settings.temperatureUnitRow);
    }
    TempAlarmHiLimit = settings.tempAlarmHiLimit;
    TempAlarmLowLimit = settings.tempAlarmLowLimit;
    TempAlarmDevLimit = settings.tempAlarmDevLimit;
    RHAlarmHiLimit = settings.rhAlarmHiLimit;
    RHAlarmLowLimit = settings.rhAlarmLowLimit;
    RHAlarmDevLimit = settings.rhAlarmDevLimit;
    DPAlarmHiLimit = settings.dpAlarmHiLimit;
    DPAlarmLowLimit = settings.dpAlarmLowLimit;
    DPAlarmDevLimit = settings.dpAlarmDevLimit;
    // If LoadLogFile finds the window gone, the alarm program is not checked and shows no further
    // alert.
    return LoadLogFile(settings.logFilePath) && LoadAlarmProgram(settings.alarmProgramPath);
}

// True means that loading may go on, not that there is a usable log. Without a path the log is
// turned off with no alert.
bool Vapomon::LoadLogFile(const QString &path) {
    switch (CheckLogFile(path)) {
    case LogFileCheck::None:
        break;
    case LogFileCheck::Missing:
        if (!ShowLoadAlert(kLogFileMissingAlert)) {
            return false;
        }
        break;
    case LogFileCheck::NotWritable:
        if (!ShowLoadAlert(kLogFileNotWritableAlert)) {
            return false;
        }
        break;
    case LogFileCheck::Usable:
        // Opened whatever the switches say: with both off it receives nothing.
        LogFileFolderItem = path;
        // Append keeps the rows of earlier runs.
        LogFileOutputStream = std::make_unique<TextOutputStream>(path, TextOutputStream::Mode::Append);
        if (LogFileOutputStream->IsOpen()) {
            return true;
        }
        // The open can fail even after CheckLogFile found the file usable. TurnDataLogOff below
        // then also clears the path just set.
        if (!ShowLoadAlert(kLogFileNotWritableAlert)) {
            return false;
        }
        break;
    }
    TurnDataLogOff();
    return true;
}

bool Vapomon::LoadAlarmProgram(const QString &path) {
    switch (CheckAlarmProgram(path)) {
    case AlarmProgramCheck::Found:
        AlarmProgramFolderItem = path;
        return true;
    case AlarmProgramCheck::Missing:
        if (!ShowLoadAlert(kAlarmProgramMissingAlert)) {
            return false;
        }
        break;
    case AlarmProgramCheck::None:
        break;
    }
    // Path and switch are cleared together, so that launching is not left enabled without a
    // program. The next Save stores both that way.
    AlarmProgramFolderItem.clear();
    AlarmLaunchExternalEnabled = false;
    return true;
}

bool Vapomon::ShowLoadAlert(const char *message) {
    AlertWindow::ShowModal(this, QString::fromUtf8(message));
    // The user may close the window while the alert is up. The caller must then stop loading.
    return isVisible();
}

// The switches, path and stream are cleared together, and WriteToDataLog drops rows once the
// stream is null. LogErrorsToSyslog does not depend on the file and stays.
void Vapomon::TurnDataLogOff() {
    LogDataToFile = false;
    LogErrorsToDataFile = false;
    LogFileFolderItem.clear();
    LogFileOutputStream.reset();
}

void Vapomon::MoveOlderFormPasswordIntoKeyring() {
    if (!passwordFromOlderFile) {
        return;
    }
    // Cleared before the attempt, so a second call does nothing.
    passwordFromOlderFile = false;
    // Only a password the keyring holds may leave the file.
    if (globals::gSMTPNeedAuth && !globals::gSMTPServerPassword.isEmpty() && StorePasswordInKeyring()) {
        // Rewrites the file without the password. The keyring step inside Save then finds
        // keyringEntry up to date and returns at once.
        Save();
    }
}

void Vapomon::Save() {
    const Versions versions{QString::fromLatin1(kVapomonVersion), globals::gDylibVersionString};
    const PreferencesFileSave file =
        WritePreferencesFile(PreferencesText(StoredModuleSettings(), StoredWindowSettings(), versions));
    // The earlier file stays; the user learns why this run's settings are not in it.
    if (!file.saved && LogErrorsToSyslog) {
        LogFileFailure(QStringLiteral("Vapomon could not save its preferences"), PreferencesFilePath(), file.reason);
    }
    // Runs even when the file could not be written: the two stores do not depend on each other.
    StorePasswordInKeyring();
}

bool Vapomon::StorePasswordInKeyring() {
    using namespace globals;
    // Left empty when the keyring should hold no password for this program, which leads to the
    // deletion below.
    std::optional<KeyringEntry> wanted;
    if (gSMTPNeedAuth && !gSMTPServerPassword.isEmpty()) {
        wanted = KeyringEntry{gSMTPServer, gSMTPServerUsername, gSMTPServerPassword};
    }
    // Two empty values are equal as well, so without mail authentication and with nothing stored
    // the timer is not touched.
    if (wanted == keyringEntry) {
        return true;
    }
    const SamplingPause pause(samplingTimer);
    // A copy, because keyringEntry is overwritten before the old entry is deleted. When the user
    // name changes from a to b, b is written first and a deleted after; when just the password
    // changes, the pair is the same and nothing is deleted.
    const std::optional<KeyringEntry> previous = keyringEntry;
    if (wanted) {
        if (keyring.WritePassword(wanted->server, wanted->username, wanted->password) != Keyring::Answer::Done) {
            return false;
        }
        keyringEntry = wanted;
    }
    // Deleted only now, so that a failed write leaves the old password.
    if (previous && !(wanted && previous->IsForSamePair(*wanted)) &&
        keyring.DeletePassword(previous->server, previous->username) == Keyring::Answer::Done && !wanted) {
        // Forgotten only after a successful deletion with nothing new wanted. If the deletion
        // fails, the entry stays noted and the next call tries again.
        keyringEntry.reset();
    }
    // The result speaks for the write alone: a failed deletion still returns true.
    return true;
}

WindowSettings Vapomon::StoredWindowSettings() const {
    WindowSettings settings;
    settings.unitAddress = UnitAddress;
    settings.sensorName = SensorName;
    // Rows are stored by number, so reordering a selector's list would change what existing
    // preferences files mean.
    settings.temperatureUnitRow = TempUnitSelector->currentIndex();
    settings.samplingIntervalRow = SamplingIntervalSelector->currentIndex();
    settings.logErrorsToDataFile = LogErrorsToDataFile;
    settings.logErrorsToSyslog = LogErrorsToSyslog;
    settings.logDataToFile = LogDataToFile;
    settings.alarmEmailAddress = AlarmEmailAddress;
    settings.alarmEmailSubject = AlarmEmailSubject;
    settings.alarmEmailEnabled = AlarmEmailEnabled;
    settings.alarmTempEnabled = AlarmTempEnabled;
    settings.alarmRHEnabled = AlarmRHEnabled;
    settings.alarmDPEnabled = AlarmDPEnabled;
    settings.alarmErrEnabled = AlarmErrEnabled;
    settings.alarmLaunchExternalEnabled = AlarmLaunchExternalEnabled;
    settings.alarmChangeIconEnabled = AlarmChangeIconEnabled;
    settings.alarmAsErrorEnabled = AlarmAsErrorEnabled;
    settings.tempAlarmHiLimit = TempAlarmHiLimit;
    settings.tempAlarmLowLimit = TempAlarmLowLimit;
    settings.tempAlarmDevLimit = TempAlarmDevLimit;
    settings.rhAlarmHiLimit = RHAlarmHiLimit;
    settings.rhAlarmLowLimit = RHAlarmLowLimit;
    settings.rhAlarmDevLimit = RHAlarmDevLimit;
    settings.dpAlarmHiLimit = DPAlarmHiLimit;
    settings.dpAlarmLowLimit = DPAlarmLowLimit;
    settings.dpAlarmDevLimit = DPAlarmDevLimit;
    settings.alarmProgramPath = AlarmProgramFolderItem;
    settings.logFilePath = LogFileFolderItem;
    return settings;
}
