#pragma once

#include "OKCancelDialog.h"

#include <QString>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

// The alarm options sheet: which alarm groups are tested, whether sampling
// errors are mailed, and what an alarm does (mail, launch a program, mark the
// icon, count as an error). Vapomon::GetAlarmActions fills it, runs it and
// reads it back; it only enables, disables and corrects, it never reports.
class AlarmOptionsWindow : public OKCancelDialog {
    Q_OBJECT

  public:
    explicit AlarmOptionsWindow(QWidget *parent);

    // The program chosen in this sheet, an absolute path; empty: none.
    QString ProgramFile;

    QGroupBox *GroupBox1 = nullptr;
    QCheckBox *EnableTempAlarmCheckbox = nullptr;
    QCheckBox *EnableRHAlarmCheckbox = nullptr;
    QCheckBox *EnableDPAlarmCheckbox = nullptr;
    QCheckBox *EnableErrAlarmCheckBox = nullptr;
    QGroupBox *GroupBox2 = nullptr;
    QTabWidget *AlarmActionsTabPanel = nullptr;
    QLineEdit *EmailAddress = nullptr;
    QLabel *EmailAdddressStaticText = nullptr;
    QLabel *EmailSubjStaticText = nullptr;
    QLineEdit *EmailSubject = nullptr;
    QCheckBox *LaunchProgramCheckBox = nullptr;
    QPushButton *ChooseProgram = nullptr;
    QLabel *ProgramFilePath = nullptr;
    QCheckBox *ChangeIconCheckBox = nullptr;
    QCheckBox *AlarmsAsErrorsCheckBox = nullptr;
    QCheckBox *SendEmailCheckBox = nullptr;

    // The longest subject typed in; a longer one put in by the program is
    // kept whole.
    static constexpr int kSubjectLength = 64;

  public slots:
    // True swallows the key: the field takes only what an address may hold
    // unquoted, the comma between addresses and the editing keys.
    bool EmailAddress_KeyDown(const QString &key);
    void LaunchProgramCheckBox_Action();
    void ChooseProgram_Action();
    void SendEmailCheckBox_Action();

  private:
    void Layout();
    void CreateControls();
    void CreateControls0();
    void CreateAlarmGroupControls();
    void CreateEmailControls(QWidget *page);
    void CreateProgramControls(QWidget *page);
    void CreateMiscControls(QWidget *page);
};
