// The alarm options and set-point sheets, filled from the window's settings
// and read back after OK.
#include "Vapomon.h"

#include "AlarmOptionsWindow.h"
#include "AlarmSetPointWindow.h"
#include "AlertWindow.h"
#include "LimitText.h"
#include "UnsetValue.h"
#include "globals.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>
#include <array>
#include <cmath>

namespace {

const QString kMailDisabledTip =
    QStringLiteral("Disabled since the email server (SMTP) settings in Preferences are incomplete.");

// What a set-point sheet shows and stores, by kind.
struct SetPointKind {
    // The key that the three set-button handlers pass to GetAlarmSetpoints.
    QLatin1StringView letter;
    QLatin1StringView caption;
    bool degrees; // held in degrees Celsius, shown in the display unit
    // Pointers to members rather than values: through this->* one routine reads and writes
    // whichever trio of limits the row names.
    double Vapomon::*hiLimit;
    double Vapomon::*lowLimit;
    double Vapomon::*devLimit;
};

constexpr std::array<SetPointKind, 3> kSetPointKinds{{
    {QLatin1StringView("T"), QLatin1StringView("Temperature Alarm Setpoints"), true, &Vapomon::TempAlarmHiLimit,
     &Vapomon::TempAlarmLowLimit, &Vapomon::TempAlarmDevLimit},
    {QLatin1StringView("H"), QLatin1StringView("Relative Humidity Alarm Setpoints"), false, &Vapomon::RHAlarmHiLimit,
     &Vapomon::RHAlarmLowLimit, &Vapomon::RHAlarmDevLimit},
    {QLatin1StringView("D"), QLatin1StringView("Dewpoint Alarm Setpoints"), true, &Vapomon::DPAlarmHiLimit,
     &Vapomon::DPAlarmLowLimit, &Vapomon::DPAlarmDevLimit},
}};

// The result points into the static table, so it stays valid for the whole run. It is null for an
// unknown letter, and callers test it before any use.
const SetPointKind *FindSetPointKind(const QString &letter) {
    const auto *found = std::find_if(kSetPointKinds.begin(), kSetPointKinds.end(),
                                     [&letter](const SetPointKind &kind) { return kind.letter == letter; });
    return found == kSetPointKinds.end() ? nullptr : found;
}

// Exactly (x − 32) × 5/9 as it has always been computed.
constexpr double kFiveNinths = 0.5555555555555556;

// The limit in a degree field's display unit, unconverted when unset.
double ShownDegrees(double celsius, const QString &unit) {
    // With "F", 25 is shown as 25 * 1.8 + 32 = 77. The unset marker is passed through because
    // converting it would make it look like an entered limit.
    return unit == QLatin1String("F") && celsius != kUnsetValue ? celsius * 1.8 + 32.0 : celsius;
}

// The way back from ShownDegrees: 77 with "F" gives 45 * 5/9 = 25. Unlike it, this does not look
// for the unset marker, so callers must test for that first.
double HeldDegrees(double shown, const QString &unit) {
    return unit == QLatin1String("F") ? (shown - 32.0) * kFiveNinths : shown;
}

// A field's limit: unset when empty, none when the text is not a number.
std::optional<double> FieldLimit(const QLineEdit *field) {
    // Clearing a field is a valid way to drop a limit, so it is told apart from bad text here; an
    // empty optional makes GetAlarmSetpoints refuse the whole sheet.
    if (field->text().isEmpty()) {
        return kUnsetValue;
    }
    return LimitFromText(field->text());
}

// A deviation is a size of change: 0 means none is watched.
double DeviationLimit(double entered) {
    // An entry of -2.5 is held as 2.5. The marker is tested before fabs so that it is stored
    // unchanged whatever its sign.
    return entered == kUnsetValue || entered == 0.0 ? kUnsetValue : std::fabs(entered);
}

// Used for humidity limits. Here 0 stays a real limit, where DeviationLimit would turn it into
// unset.
double AbsoluteLimit(double entered) {
    return entered == kUnsetValue ? kUnsetValue : std::fabs(entered);
}

// Caps the high humidity limit only: an entry of 120 is held as 100.
constexpr double kHighestHumidity = 100.0;

} // namespace

void Vapomon::Alarms_Action() {
    GetAlarmActions();
}

void Vapomon::TempAlarmSetButton_Action() {
    GetAlarmSetpoints(QStringLiteral("T"));
}

void Vapomon::RHAlarmSetButton_Action() {
    GetAlarmSetpoints(QStringLiteral("H"));
}

void Vapomon::DPAlarmSetButton_Action() {
    GetAlarmSetpoints(QStringLiteral("D"));
}

// Copies the settings into the sheet, waits for it, and copies them back unless it was canceled.
// No member is written before that test, so Cancel needs no undo.
void Vapomon::GetAlarmActions() {
    AlarmOptionsWindow sheet(this);
    sheet.EnableTempAlarmCheckbox->setChecked(AlarmTempEnabled);
    sheet.EnableRHAlarmCheckbox->setChecked(AlarmRHEnabled);
    sheet.EnableDPAlarmCheckbox->setChecked(AlarmDPEnabled);
    sheet.EnableErrAlarmCheckBox->setChecked(AlarmErrEnabled);

    const bool mail = globals::gSMTPGoodToGo;
    // The box shows unchecked while the mail settings are incomplete, so pressing OK then also
    // stores AlarmEmailEnabled as false; the stored address is kept.
    sheet.SendEmailCheckBox->setChecked(mail && AlarmEmailEnabled);
    for (QWidget *control :
         std::initializer_list<QWidget *>{sheet.SendEmailCheckBox, sheet.EmailSubject, sheet.EmailAddress,
                                          sheet.EmailAdddressStaticText, sheet.EmailSubjStaticText}) {
        control->setEnabled(mail);
    }
    sheet.SendEmailCheckBox->setToolTip(mail ? QString() : kMailDisabledTip);
    if (!mail) {
        sheet.EmailSubject->setToolTip(kMailDisabledTip);
        sheet.EmailAddress->setToolTip(kMailDisabledTip);
    }
    // A subject stored longer than the field takes must not come back cut.
    sheet.EmailSubject->setMaxLength(std::max(AlarmOptionsWindow::kSubjectLength, int(AlarmEmailSubject.size())));
    sheet.EmailSubject->setText(AlarmEmailSubject);
    sheet.EmailAddress->setText(AlarmEmailAddress);

    sheet.LaunchProgramCheckBox->setChecked(AlarmLaunchExternalEnabled);
    if (AlarmLaunchExternalEnabled) {
        if (!AlarmProgramFolderItem.isEmpty()) {
            // ProgramFile carries the full path that is read back after OK; the visible field
            // shows just the file name.
            sheet.ProgramFile = AlarmProgramFolderItem;
            sheet.ProgramFilePath->setText(QFileInfo(AlarmProgramFolderItem).fileName());
        } else {
            sheet.ProgramFilePath->clear();
            sheet.LaunchProgramCheckBox->setChecked(false);
        }
    }
    // Has to follow the block above, which may uncheck the box when no program path is stored.
    sheet.ChooseProgram->setEnabled(sheet.LaunchProgramCheckBox->isChecked());
    sheet.ChangeIconCheckBox->setChecked(AlarmChangeIconEnabled);
    sheet.AlarmsAsErrorsCheckBox->setChecked(AlarmAsErrorEnabled);

    sheet.exec();
    if (sheet.canceled) {
        return;
    }

    AlarmTempEnabled = sheet.EnableTempAlarmCheckbox->isChecked();
    TempAlarmSetButton->setVisible(AlarmTempEnabled);
    AlarmRHEnabled = sheet.EnableRHAlarmCheckbox->isChecked();
    RHAlarmSetButton->setVisible(AlarmRHEnabled);
    AlarmDPEnabled = sheet.EnableDPAlarmCheckbox->isChecked();
    DPAlarmSetButton->setVisible(AlarmDPEnabled);
    AlarmErrEnabled = sheet.EnableErrAlarmCheckBox->isChecked();
    // The address is replaced only when the box is checked, so switching email off keeps it for
    // later. A checked box with an empty address counts as off.
    if (sheet.SendEmailCheckBox->isChecked()) {
        AlarmEmailAddress = sheet.EmailAddress->text();
        AlarmEmailEnabled = !AlarmEmailAddress.isEmpty();
    } else {
        AlarmEmailEnabled = false;
    }
    // Stored on every OK, even with email off, unlike the address.
    AlarmEmailSubject = sheet.EmailSubject->text();
    if (sheet.LaunchProgramCheckBox->isChecked()) {
        AlarmProgramFolderItem = sheet.ProgramFile;
        // A checked box without a chosen program counts as off. When the box is unchecked, the
        // stored path is left as it was.
        AlarmLaunchExternalEnabled = !AlarmProgramFolderItem.isEmpty();
    } else {
        AlarmLaunchExternalEnabled = false;
    }
    AlarmChangeIconEnabled = sheet.ChangeIconCheckBox->isChecked();
    AlarmAsErrorEnabled = sheet.AlarmsAsErrorsCheckBox->isChecked();
}

// Serves all three kinds through the table row found for the letter. Entries are checked as a set
// before the first one is stored, so a refused sheet changes no limit.
void Vapomon::GetAlarmSetpoints(const QString &kind) {
    AlarmSetPointWindow sheet(this);
    const SetPointKind *found = FindSetPointKind(kind);
    // With another unit text there is no conversion to use, so the high and low degree limits are
    // neither shown nor overwritten; the deviation still is.
    const bool degreeUnit = Unit == QLatin1String("C") || Unit == QLatin1String("F");
    if (found != nullptr) {
        sheet.LimitTypeGroupBox->setTitle(found->caption);
        const QString unitText = found->degrees ? Unit : QStringLiteral("%");
        sheet.HiLimitUnit->setText(unitText);
        sheet.LowLimitUnit->setText(unitText);
        if (!found->degrees) {
            sheet.DevLimitUnit->setText(QStringLiteral("%"));
            AlarmSetPointWindow::Fill(sheet.HiLimit, LimitText(this->*found->hiLimit, "###.#"));
            AlarmSetPointWindow::Fill(sheet.LowLimit, LimitText(this->*found->lowLimit, "###.#"));
        } else if (degreeUnit) {
            AlarmSetPointWindow::Fill(sheet.HiLimit, LimitText(ShownDegrees(this->*found->hiLimit, Unit), "-###.#"));
            AlarmSetPointWindow::Fill(sheet.LowLimit, LimitText(ShownDegrees(this->*found->lowLimit, Unit), "-###.#"));
        }
        // The deviation is shown as held, without ShownDegrees, and is stored below without
        // HeldDegrees, so both places must change together.
        AlarmSetPointWindow::Fill(sheet.DevLimit, LimitText(this->*found->devLimit, "###.#"));
    }

    sheet.exec();
    if (sheet.canceled) {
        return;
    }

    // Each result has three states: no value for text that is not a number, kUnsetValue for an
    // empty field, otherwise the number typed.
    const std::optional<double> hi = FieldLimit(sheet.HiLimit);
    const std::optional<double> low = FieldLimit(sheet.LowLimit);
    const std::optional<double> dev = FieldLimit(sheet.DevLimit);
    // Compared as typed, in the display unit; an empty field is never compared.
    const bool ordered = hi && low && (*hi == kUnsetValue || *low == kUnsetValue || *hi > *low);
    // High 30 with low 30 is refused, as the high limit must be strictly greater; high 30 with an
    // empty low field passes. Unreadable text in either field also leaves ordered false.
    if (!ordered || !dev) {
        AlertWindow::ShowModal(
            this, QStringLiteral("There was an problem with your alarm limits. No values have been saved."));
        return;
    }
    // The sheet also opens for an unknown letter, so this test must stay ahead of the dereferences
    // below.
    if (found == nullptr) {
        return;
    }
    if (!found->degrees) {
        this->*found->hiLimit = std::min(AbsoluteLimit(*hi), kHighestHumidity);
        this->*found->lowLimit = AbsoluteLimit(*low);
    } else if (degreeUnit) {
        // The marker is tested here because HeldDegrees would convert it. With "F", an entry of 86
        // is held as 54 * 5/9 = 30.
        this->*found->hiLimit = *hi == kUnsetValue ? kUnsetValue : HeldDegrees(*hi, Unit);
        this->*found->lowLimit = *low == kUnsetValue ? kUnsetValue : HeldDegrees(*low, Unit);
    }
    // Outside the branches above, so it is stored for every kind and whatever the unit text.
    this->*found->devLimit = DeviationLimit(*dev);
}
