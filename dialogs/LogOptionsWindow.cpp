/*
 * Builds the log settings sheet, shows it from its constructor and keeps its controls consistent
 * with each other. The data log box governs the file button and the box for errors in the data
 * file, while the syslog box is independent. Choosing a file stores its full path in LogFile and
 * shows only its name.
 */
#include "LogOptionsWindow.h"

#include "ControlPlacement.h"
#include "SaveFileDialog.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

namespace {
constexpr int kSize = 306;
} // namespace

LogOptionsWindow::LogOptionsWindow(QWidget *parent) : OKCancelDialog(parent) {
    Layout();
    CreateControls();
    // Shown last, because child widgets added to a visible window stay hidden until shown
    // themselves.
    show();
}

void LogOptionsWindow::Layout() {
    LayOutAsSheet(QSize(kSize, kSize));
}

void LogOptionsWindow::CreateControls() {
    CreateControls0();
}

void LogOptionsWindow::CreateControls0() {
    LogDataCheckBox =
        PlaceControl(new QCheckBox(QStringLiteral("Log Data to File"), this), "LogDataCheckBox", 38, 34, 155, 20);
    connect(LogDataCheckBox, &QCheckBox::toggled, this, &LogOptionsWindow::LogDataCheckBox_Action);

    ChooseFile = PlaceControl(new QPushButton(QStringLiteral("Choose File..."), this), "ChooseFile", 38, 66, 104, 20);
    ChooseFile->setEnabled(false);
    connect(ChooseFile, &QPushButton::clicked, this, &LogOptionsWindow::ChooseFile_Action);

    LogFilePath = PlaceControl(new QLabel(this), "LogFilePath", 22, 98, 267, 20);
    LogFilePath->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    LogErrorsCheckBox = PlaceControl(new QCheckBox(QStringLiteral("Log Errors in Data File"), this),
                                     "LogErrorsCheckBox", 38, 177, 155, 20);
    LogErrorsCheckBox->setEnabled(false);
    LogErrorsToSyslogCheckBox = PlaceControl(new QCheckBox(QStringLiteral("Log Errors to SysLog"), this),
                                             "LogErrorsToSyslogCheckBox", 38, 205, 155, 20);

    GroupBox1 = PlaceFrame(this, QStringLiteral("Data Logging"), "GroupBox1", 8, 6, 289, 131);
    GroupBox2 = PlaceFrame(this, QStringLiteral("Error Logging"), "GroupBox2", 8, 145, 289, 100);

    PlaceOKAndCancel(228, 148, 262);
}

void LogOptionsWindow::LogDataCheckBox_Action() {
    const bool on = LogDataCheckBox->isChecked();
    ChooseFile->setEnabled(on);
    LogErrorsCheckBox->setEnabled(on);
    if (!on) {
        // Errors cannot go to a data file that is not being written, so this choice is cleared as
        // well as disabled.
        LogErrorsCheckBox->setChecked(false);
    }
}

void LogOptionsWindow::ChooseFile_Action() {
    // The old path is overwritten even on a cancel, so cancelling drops an earlier choice and
    // turns data logging off below.
    LogFile = SaveFileDialog::GetSavePath(this, QStringLiteral("ZOLMLog.txt"));
    if (!LogFile.isEmpty()) {
        LogFilePath->setText(DisplayName(LogFile));
        return;
    }
    LogFilePath->clear();
    LogErrorsCheckBox->setChecked(false);
    // If the box was on, this emits toggled, and LogDataCheckBox_Action then disables the button
    // and the error box.
    LogDataCheckBox->setChecked(false);
}

QString LogOptionsWindow::DisplayName(const QString &path) {
    return QFileInfo(path).fileName();
}
