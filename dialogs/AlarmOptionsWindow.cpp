/*
 * Builds the alarm options sheet: check boxes for the alarms at the top, a tabbed group of alarm
 * actions below, then OK and Cancel. Once built, the sheet only reacts: the launch box enables the
 * file button, the button stores the chosen path, and keys typed into the address field are
 * filtered. The controls and ProgramFile are public, and the caller fills them before the run and
 * reads them after it.
 */
#include "AlarmOptionsWindow.h"

#include "AddressKeys.h"
#include "ControlPlacement.h"
#include "KeyFilter.h"
#include "ProgramChooser.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <array>

namespace {

constexpr int kWidth = 306;
constexpr int kHeight = 448;

} // namespace

AlarmOptionsWindow::AlarmOptionsWindow(QWidget *parent) : OKCancelDialog(parent) {
    Layout();
    CreateControls();
}

void AlarmOptionsWindow::Layout() {
    LayOutAsSheet(QSize(kWidth, kHeight));
    setFont(FontOfPoints(12));
}

void AlarmOptionsWindow::CreateControls() {
    CreateControls0();
}

void AlarmOptionsWindow::CreateControls0() {
    CreateAlarmGroupControls();

    PlaceOKAndCancel(233, 153, 413);

    // Positions count from the sheet's corner even for nested controls: the group box begins at y
    // 155 and the tab panel inside it at 178, which is 23 below the box's top edge.
    GroupBox2 = PlaceControl(new QGroupBox(QStringLiteral("Alarm Actions"), this), "GroupBox2", 8, 155, 289, 244);
    AlarmActionsTabPanel = PlaceControl(new QTabWidget(GroupBox2), "AlarmActionsTabPanel", 20, 178, 266, 208);
    AlarmActionsTabPanel->tabBar()->setFont(FontOfPoints(10));
    // The pages are made without a parent; addTab moves each into the tab widget, which owns it
    // from then on.
    std::array<QWidget *, 3> pages{new QWidget, new QWidget, new QWidget};
    AlarmActionsTabPanel->addTab(pages[0], QStringLiteral("Email"));
    AlarmActionsTabPanel->addTab(pages[1], QStringLiteral("External Program"));
    AlarmActionsTabPanel->addTab(pages[2], QStringLiteral("Misc"));
    AlarmActionsTabPanel->setCurrentIndex(0);
    // mapTo needs the sheet to be an ancestor of the page, so the origins can be taken only after
    // addTab. They are taken before show() and handed to KeepWindowPlaces after it.
    std::array<QPoint, 3> pageOrigins{};
    for (std::size_t i = 0; i < pages.size(); i++) {
        pageOrigins[i] = pages[i]->mapTo(this, QPoint());
    }

    CreateEmailControls(pages[0]);
    CreateProgramControls(pages[1]);
    CreateMiscControls(pages[2]);
    // Made after the other controls of its page, so by default the Tab key reaches it after the
    // two text fields, although it lies above them.
    SendEmailCheckBox = PlaceControl(new QCheckBox(QStringLiteral("Send Email on Alarm"), pages[0]),
                                     "SendEmailCheckBox", 34, 222, 238, 20);
    connect(SendEmailCheckBox, &QCheckBox::toggled, this, &AlarmOptionsWindow::SendEmailCheckBox_Action);

    // The sheet is on screen from its creation; only then do the pages know
    // where they lie.
    show();
    for (std::size_t i = 0; i < pages.size(); i++) {
        KeepWindowPlaces(pages[i], pageOrigins[i]);
    }
}

// No slot is connected to these four boxes; their state matters only when the caller reads it.
void AlarmOptionsWindow::CreateAlarmGroupControls() {
    GroupBox1 = PlaceControl(new QGroupBox(QStringLiteral("Enable Alarms"), this), "GroupBox1", 8, 6, 289, 137);
    EnableTempAlarmCheckbox = PlaceControl(new QCheckBox(QStringLiteral("Temperature"), GroupBox1),
                                           "EnableTempAlarmCheckbox", 35, 32, 168, 20);
    EnableRHAlarmCheckbox = PlaceControl(new QCheckBox(QStringLiteral("Relative Humidity"), GroupBox1),
                                         "EnableRHAlarmCheckbox", 35, 60, 168, 20);
    EnableDPAlarmCheckbox =
        PlaceControl(new QCheckBox(QStringLiteral("Dew Point"), GroupBox1), "EnableDPAlarmCheckbox", 35, 88, 80, 20);
    EnableErrAlarmCheckBox = PlaceControl(new QCheckBox(QStringLiteral("ZOLM Sampling Errors"), GroupBox1),
                                          "EnableErrAlarmCheckBox", 35, 116, 168, 20);
}

void AlarmOptionsWindow::CreateEmailControls(QWidget *page) {
    EmailAddress = PlaceControl(new QLineEdit(page), "EmailAddress", 129, 259, 146, 21);
    EmailAddress->setToolTip(QStringLiteral("Please separate multiple email addresses with a comma."));
    // Setting the text from code sends no key events, so addresses the program puts in are not
    // judged by this filter.
    KeyFilter::Install(EmailAddress, [this](const QString &key) { return EmailAddress_KeyDown(key); });
    EmailAdddressStaticText =
        PlaceControl(new QLabel(QStringLiteral("Send Email To:"), page), "EmailAdddressStaticText", 34, 260, 88, 20);
    EmailSubjStaticText =
        PlaceControl(new QLabel(QStringLiteral("Subject:"), page), "EmailSubjStaticText", 34, 305, 88, 20);
    EmailSubject = PlaceControl(new QLineEdit(page), "EmailSubject", 90, 304, 185, 21);
    // QLineEdit also cuts text given to setText at this length, so a caller must raise the limit
    // before putting in a longer subject.
    EmailSubject->setMaxLength(kSubjectLength);
}

void AlarmOptionsWindow::CreateProgramControls(QWidget *page) {
    LaunchProgramCheckBox = PlaceControl(new QCheckBox(QStringLiteral("Launch External Program on Alarm"), page),
                                         "LaunchProgramCheckBox", 43, 232, 238, 20);
    // toggled is emitted when code changes the box too, not just on a click, so filling the sheet
    // with the box checked also enables ChooseProgram.
    connect(LaunchProgramCheckBox, &QCheckBox::toggled, this, &AlarmOptionsWindow::LaunchProgramCheckBox_Action);
    ChooseProgram =
        PlaceControl(new QPushButton(QStringLiteral("Choose File..."), page), "ChooseProgram", 43, 264, 104, 20);
    // Matches the unchecked state of the new box. toggled comes only with a change, so for a box
    // that stays unchecked the slot would never run to disable the button.
    ChooseProgram->setEnabled(false);
    connect(ChooseProgram, &QPushButton::clicked, this, &AlarmOptionsWindow::ChooseProgram_Action);
    ProgramFilePath = PlaceControl(new QLabel(page), "ProgramFilePath", 50, 302, 216, 20);
}

void AlarmOptionsWindow::CreateMiscControls(QWidget *page) {
    ChangeIconCheckBox = PlaceControl(new QCheckBox(QStringLiteral("Change Dock Icon on Alarm"), page),
                                      "ChangeIconCheckBox", 48, 237, 215, 20);
    AlarmsAsErrorsCheckBox = PlaceControl(new QCheckBox(QStringLiteral("Treat Alarms as Errors"), page),
                                          "AlarmsAsErrorsCheckBox", 48, 274, 215, 20);
}

// AddressFieldTakes tells whether a key is allowed, while the filter asks whether to swallow it,
// hence the negation.
bool AlarmOptionsWindow::EmailAddress_KeyDown(const QString &key) {
    return !AddressFieldTakes(key);
}

// Unchecking disables the button but leaves ProgramFile and the name shown as they are, so
// checking the box again finds the same choice.
void AlarmOptionsWindow::LaunchProgramCheckBox_Action() {
    ChooseProgram->setEnabled(LaunchProgramCheckBox->isChecked());
}

// The result replaces the earlier choice whatever it is, and an empty one clears both the path and
// the label. The label shows the last part only: for /Applications/Tool.app it reads Tool.app,
// while ProgramFile keeps the full path.
void AlarmOptionsWindow::ChooseProgram_Action() {
    ProgramFile = ProgramChooser::Choose(this);
    ProgramFilePath->setText(ProgramFile.isEmpty() ? QString() : QFileInfo(ProgramFile).fileName());
}

// The box's own state is all it changes: the e-mail fields follow the mail
// settings, and the box is read at OK.
void AlarmOptionsWindow::SendEmailCheckBox_Action() {}
