#pragma once

#include "OKCancelDialog.h"

#include <QString>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

// The sheet where the user turns the data log on or off, picks its file and
// chooses where sampling errors go. Logging_Action of the main window fills
// it, runs it and applies what it holds after OK.
class LogOptionsWindow : public OKCancelDialog {
    Q_OBJECT

  public:
    explicit LogOptionsWindow(QWidget *parent);

    // The file proposed for the data log; empty: none.
    QString LogFile;

    QCheckBox *LogDataCheckBox = nullptr;
    QPushButton *ChooseFile = nullptr;
    QLabel *LogFilePath = nullptr;
    QCheckBox *LogErrorsCheckBox = nullptr;
    QCheckBox *LogErrorsToSyslogCheckBox = nullptr;
    QGroupBox *GroupBox1 = nullptr;
    QGroupBox *GroupBox2 = nullptr;

    // Runs on every change of the box, also one made by the program, so
    // that "Choose File..." is enabled exactly while data logging is on.
    void LogDataCheckBox_Action();
    void ChooseFile_Action();

    // The name a file is shown by.
    static QString DisplayName(const QString &path);

  private:
    void Layout();
    void CreateControls();
    void CreateControls0();
};
