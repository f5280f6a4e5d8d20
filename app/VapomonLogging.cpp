// The log options dialog run from the Logging button, and what its OK sets.
#include "Vapomon.h"

#include "AlertWindow.h"
#include "LogOptionsWindow.h"
#include "PreferencesAlerts.h"
#include "TextOutputStream.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>

namespace {

// One file under two spellings (a link, "..") is the same file: taking it
// for a new one would empty it.
bool IsSameFile(const QString &one, const QString &other) {
    if (one.isEmpty() || other.isEmpty()) {
        return false;
    }
    const QString oneCanonical = QFileInfo(one).canonicalFilePath();
    const QString otherCanonical = QFileInfo(other).canonicalFilePath();
    if (!oneCanonical.isEmpty() && !otherCanonical.isEmpty()) {
        return oneCanonical == otherCanonical;
    }
    return QDir::cleanPath(QFileInfo(one).absoluteFilePath()) == QDir::cleanPath(QFileInfo(other).absoluteFilePath());
}

} // namespace

void Vapomon::Logging_Action() {
    LogOptionsWindow dialog(this);
    dialog.LogDataCheckBox->setChecked(LogDataToFile);
    dialog.LogErrorsCheckBox->setChecked(LogErrorsToDataFile);
    dialog.LogErrorsToSyslogCheckBox->setChecked(LogErrorsToSyslog);
    if (!LogFileFolderItem.isEmpty()) {
        dialog.LogFile = LogFileFolderItem;
        dialog.LogFilePath->setText(LogOptionsWindow::DisplayName(LogFileFolderItem));
        dialog.LogErrorsCheckBox->setEnabled(LogDataToFile);
    }
    dialog.exec();
    if (dialog.canceled) {
        return;
    }
    if (dialog.LogDataCheckBox->isChecked() && !dialog.LogFile.isEmpty()) {
        const bool keepRows = IsSameFile(dialog.LogFile, LogFileFolderItem);
        LogDataToFile = true;
        LogFileFolderItem = dialog.LogFile;
        LogErrorsToDataFile = dialog.LogErrorsCheckBox->isChecked();
        OpenDataLog(LogFileFolderItem, keepRows);
    } else {
        TurnDataLogOff();
    }
    LogErrorsToSyslog = dialog.LogErrorsToSyslogCheckBox->isChecked();
}

void Vapomon::OpenDataLog(const QString &path, bool keepRows) {
    // A new file is made by emptying it as it opens, never by deleting it
    // first: a create that fails then leaves the old file.
    LogFileOutputStream = std::make_unique<TextOutputStream>(path, keepRows ? TextOutputStream::Mode::Append
                                                                            : TextOutputStream::Mode::Truncate);
    // A FIFO or a device picked in the save dialog is no log file.
    if (!LogFileOutputStream->IsRegularFile()) {
        TurnDataLogOff();
        AlertWindow::ShowModal(this, QString::fromUtf8(kLogFileNotWritableAlert));
    }
}
