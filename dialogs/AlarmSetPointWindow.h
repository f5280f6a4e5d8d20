#pragma once

#include "OKCancelDialog.h"

class QGroupBox;
class QLabel;
class QLineEdit;

// The set-point sheet: the high, low and deviation limits of one quantity.
// Vapomon::GetAlarmSetpoints fills it by kind, runs it and reads it back.
// The fields take only what a number is typed with and answer any other key
// with a beep and a warning, red from the third.
class AlarmSetPointWindow : public OKCancelDialog {
    Q_OBJECT

  public:
    explicit AlarmSetPointWindow(QWidget *parent);

    // Keys refused so far in all three fields, a sign in the deviation aside.
    int ErrCount = 0;

    QGroupBox *LimitTypeGroupBox = nullptr;
    QLabel *StaticText1 = nullptr;
    QLabel *StaticText2 = nullptr;
    QLabel *StaticText3 = nullptr;
    QLineEdit *HiLimit = nullptr;
    QLineEdit *LowLimit = nullptr;
    QLineEdit *DevLimit = nullptr;
    QLabel *HiLimitUnit = nullptr;
    QLabel *LowLimitUnit = nullptr;
    QLabel *DevLimitUnit = nullptr;
    QLabel *WarningStaticText = nullptr;

    // The characters a limit is typed with fit a field: a sign, three
    // digits, a point and a decimal.
    static constexpr int kLimitLength = 6;

    // Puts text into field, widening the field's limit to hold it whole.
    static void Fill(QLineEdit *field, const QString &text);

  public slots:
    // Each returns True to swallow the key, given as one character.
    bool HiLimit_KeyDown(const QString &key);
    bool LowLimit_KeyDown(const QString &key);
    bool DevLimit_KeyDown(const QString &key);

  private:
    void Layout();
    void CreateControls();
    void CreateControls0();
    using KeyRule = bool (AlarmSetPointWindow::*)(const QString &key);
    // One of the three limit fields, in the group box at the fields' column,
    // its keys judged by keyDown.
    QLineEdit *LimitField(const char *name, int top, KeyRule keyDown);
    // The filter the three fields share.
    bool LimitKeyDown(const QString &key);
    void ShowWarning(const QString &text);
};
