#pragma once

#include "OKCancelDialog.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;

// The Preferences dialog: start-up, data-log units and the outgoing mail
// settings of the module globals. gVapomonPreferences fills it, runs it and
// applies it after OK.
class GlobalOptionsWindow : public OKCancelDialog {
    Q_OBJECT

  public:
    GlobalOptionsWindow();

    QCheckBox *AutoStartCheckBox = nullptr;
    QGroupBox *GroupBox1 = nullptr;
    QLabel *StaticText1 = nullptr;
    QCheckBox *AuthRequiredCheckBox = nullptr;
    QLineEdit *SMTPServer = nullptr;
    QLabel *StaticText2 = nullptr;
    QLabel *StaticText3 = nullptr;
    QLineEdit *SMTPUsername = nullptr;
    QLineEdit *SMTPPassword = nullptr;
    QGroupBox *GroupBox2 = nullptr;
    QLabel *StaticText4 = nullptr;
    QLineEdit *SMTPFrom = nullptr;
    QCheckBox *LogUnitsCheckBox = nullptr;
    QGroupBox *GroupBox3 = nullptr;

    // Runs on every change of the box, also one made while filling.
    void AuthRequiredCheckBox_Action();
    // Given a typed key's text; true swallows it.
    bool SMTPServer_KeyDown(const QString &key);
    void Event_Open();
    // True when the entries may be taken; otherwise an alert says why.
    bool validate();

  protected:
    // OK closes the dialog only once the entries pass validate.
    bool Accepts() override;

  private:
    void Layout();
    void CreateControls();
    void CreateControls0();
    void ShowValidationAlert(const QString &message);
};
