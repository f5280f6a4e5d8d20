// The main window's form: its settings and its 28 controls at their places.
#include "Vapomon.h"

#include "ControlPlacement.h"
#include "DataLogRows.h"
#include "MenuBar1.h"
#include "SamplingTimer.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

namespace {

// Builds the fixed-size main window and connects its controls to the handlers. Layout makes the
// central widget, and the methods that create the controls fetch it with centralWidget(), so
// Layout has to run before CreateControls. Handlers and UpdateUI use controls from several of
// these methods, so none of them may run until the whole form is built. TempUnitSelector_Change is
// the handler kept here: it takes over the chosen unit and any typed sensor name, then redraws.
constexpr int kWidth = 306;
constexpr int kHeight = 488;
constexpr int kNameLength = 32;

// Positions are in the content's coordinates even for a child of a group box. The Temperature box
// covers y 109 to 179 and its reading y 135 to 170; counted from the box's own top, 135 would lie
// below its height of 70.
QLabel *ReadingLabel(QWidget *box, const char *name, const QString &text, int left, int top) {
    auto *label = PlaceControl(new QLabel(text, box), name, left, top, 101, 35, 24);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QLabel *UnitLabel(QWidget *box, const char *name, const QString &text, int left, int top) {
    return PlaceControl(new QLabel(text, box), name, left, top, 30, 35, 24);
}

QToolButton *AlarmSetButton(QWidget *box, const char *name, int left, int top) {
    auto *button = PlaceControl(new QToolButton(box), name, left, top, 67, 26, 10);
    button->setText(QStringLiteral("Set Alarms"));
    button->setFocusPolicy(Qt::NoFocus);
    // Hidden explicitly, so that showing the window does not reveal it. EnableStoppedOnlyControls
    // passes over a button in this state.
    button->setVisible(false);
    return button;
}

} // namespace

void Vapomon::Layout() {
    setMenuBar(MenuBar1::Shared());
    setWindowTitle(QStringLiteral("Vapomon"));
    // CustomizeWindowHint switches off the default title bar buttons, so just the title and the
    // close button are requested.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    auto *content = new QWidget(this);
    content->setObjectName(QStringLiteral("VapomonContent"));
    content->setFixedSize(kWidth, kHeight);
    setCentralWidget(content);
    // The content keeps its size; the window is that plus the menu bar.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // The items' state is worked out again each time the menu is about to open, so it need not be
    // kept current in between.
    connect(MenuBar1::Shared()->FileMenu, &QMenu::aboutToShow, this, &Vapomon::Event_EnableMenuItems);
}

void Vapomon::CreateControls() {
    CreateControls0();
}

// Each control gets its settings first and its handler after, so building
// the form runs no handler.
void Vapomon::CreateControls0() {
    CreateReadingsControls();
    CreateSettingsControls();
    CreateStatusControls();
}

void Vapomon::CreateReadingsControls() {
    QWidget *content = centralWidget();
    TempGroupBox =
        PlaceControl(new QGroupBox(QStringLiteral("Temperature"), content), "TempGroupBox", 14, 109, 273, 70);
    // This text stands until the first UpdateUI puts a value or dashes in its place.
    TempUI = ReadingLabel(TempGroupBox, "TempUI", QStringLiteral("-000.00"), 30, 135);
    TempUnit = UnitLabel(TempGroupBox, "TempUnit", QStringLiteral("C"), 137, 135);
    TempAlarmSetButton = AlarmSetButton(TempGroupBox, "TempAlarmSetButton", 190, 140);
    connect(TempAlarmSetButton, &QToolButton::clicked, this, &Vapomon::TempAlarmSetButton_Action);

    RHGroupBox =
        PlaceControl(new QGroupBox(QStringLiteral("Relative Humidity"), content), "RHGroupBox", 14, 186, 273, 70);
    RHUI = ReadingLabel(RHGroupBox, "RHUI", QStringLiteral("000.0"), 30, 212);
    // Fixed text: UpdateUI rewrites TempUnit and DPUnit but leaves this label alone.
    StaticText3 = UnitLabel(RHGroupBox, "StaticText3", QStringLiteral("%"), 137, 212);
    RHAlarmSetButton = AlarmSetButton(RHGroupBox, "RHAlarmSetButton", 190, 217);
    connect(RHAlarmSetButton, &QToolButton::clicked, this, &Vapomon::RHAlarmSetButton_Action);

    DPGroupBox = PlaceControl(new QGroupBox(QStringLiteral("Dew Point"), content), "DPGroupBox", 14, 263, 273, 70);
    DewPtUI = ReadingLabel(DPGroupBox, "DewPtUI", QStringLiteral("-000.00"), 30, 290);
    DPUnit = UnitLabel(DPGroupBox, "DPUnit", QStringLiteral("C"), 137, 290);
    DPAlarmSetButton = AlarmSetButton(DPGroupBox, "DPAlarmSetButton", 190, 294);
    connect(DPAlarmSetButton, &QToolButton::clicked, this, &Vapomon::DPAlarmSetButton_Action);
}

void Vapomon::CreateSettingsControls() {
    QWidget *content = centralWidget();
    SamplingIntervalSelector = PlaceControl(new QComboBox(content), "SamplingIntervalSelector", 133, 391, 103, 20);
    // The handler uses samplingTimer, which is made further down. The box has no rows yet, so no
    // index change can call it before then.
    connect(SamplingIntervalSelector, &QComboBox::currentIndexChanged, this, &Vapomon::SamplingIntervalSelector_Change);
    StaticText1 =
        PlaceControl(new QLabel(QStringLiteral("Sampling Interval:"), content), "StaticText1", 16, 391, 115, 20);

    StartStop = PlaceControl(new QPushButton(QStringLiteral("Start"), content), "StartStop", 218, 456, 69, 20);
    StartStop->setDefault(true);
    connect(StartStop, &QPushButton::clicked, this, &Vapomon::StartStop_Action);

    samplingTimer = new SamplingTimer(this);
    samplingTimer->setObjectName(QStringLiteral("SamplingTimer"));
    // One minute until StartSampling or a change of the interval selector replaces it with the
    // number stored as the selected row's data. The timer stays off until StartSampling has opened
    // the sensor and reported a first sample.
    samplingTimer->SetPeriod(60000);
    samplingTimer->SetMode(SamplingTimer::kModeOff);
    connect(samplingTimer, &QTimer::timeout, this, &Vapomon::SamplingTimer_Action);

    TempUnitSelector = PlaceControl(new QComboBox(content), "TempUnitSelector", 133, 423, 103, 20);
    // Adding rows to an empty combo box selects the first one and emits currentIndexChanged.
    // Connected earlier, the handler would run here and reach for ZOLMName and LastSampled, which
    // CreateStatusControls makes later.
    TempUnitSelector->addItems({QStringLiteral("Celsius"), QStringLiteral("Fahrenheit")});
    TempUnitSelector->setCurrentIndex(0);
    connect(TempUnitSelector, &QComboBox::currentIndexChanged, this, &Vapomon::TempUnitSelector_Change);
    StaticText2 =
        PlaceControl(new QLabel(QStringLiteral("Temperature Unit:"), content), "StaticText2", 16, 423, 115, 20);
}

void Vapomon::CreateStatusControls() {
    QWidget *content = centralWidget();
    SampleGroupBox = PlaceControl(new QGroupBox(QStringLiteral("Last Successful Sample"), content), "SampleGroupBox",
                                  14, 63, 273, 41);
    LastSampled = PlaceControl(new QLabel(SampleGroupBox), "LastSampled", 25, 81, 262, 20);

    StatusGroupBox =
        PlaceControl(new QGroupBox(QStringLiteral("ZOLM Status"), content), "StatusGroupBox", 13, 339, 169, 41);
    SampleStatus = PlaceControl(new QLabel(StatusGroupBox), "SampleStatus", 24, 357, 142, 20, 10);
    SampleStatus->setToolTip(QStringLiteral("Last Status Message"));

    ErrorCount = PlaceControl(new QLabel(content), "ErrorCount", 201, 357, 28, 20, 10);
    ErrorCount->setToolTip(QStringLiteral("Error count"));
    ErrCountGroupBox =
        PlaceControl(new QGroupBox(QStringLiteral("Error Count"), content), "ErrCountGroupBox", 190, 339, 100, 41);
    // It lies inside the group box's frame but belongs to the window: keep it
    // above the box, where it can be seen and its tip shown.
    ErrorCount->raise();

    SensorNameGroupBox =
        PlaceControl(new QGroupBox(QStringLiteral("Sensor Name"), content), "SensorNameGroupBox", 14, 7, 274, 52);
    ZOLMName = PlaceControl(new QLineEdit(SensorNameGroupBox), "ZOLMName", 25, 30, 246, 22);
    ZOLMName->setMaxLength(kNameLength);
    // The length limit counts UTF-16 units and can cut a character in two,
    // and a pasted control character would become U+FFFD in the preferences
    // file: the field holds the name as the data log's rows write it.
    connect(ZOLMName, &QLineEdit::textChanged, this, [this](const QString &text) {
        const QString whole = AsRowField(text);
        // setText emits textChanged again, so this handler runs nested on the new text. The
        // comparison ends that as soon as AsRowField has nothing left to change.
        if (whole != text) {
            // setText moves the cursor to the end, so the old position is put back, limited to the
            // new length: with the cursor at 32 and a text now 31 units long, it goes to 31.
            const int cursor = std::min(ZOLMName->cursorPosition(), int(whole.size()));
            ZOLMName->setText(whole);
            ZOLMName->setCursorPosition(cursor);
        }
    });

    Logging = PlaceControl(new QPushButton(QStringLiteral("Logging"), content), "Logging", 119, 456, 69, 20);
    connect(Logging, &QPushButton::clicked, this, &Vapomon::Logging_Action);
    Alarms = PlaceControl(new QPushButton(QStringLiteral("Alarms"), content), "Alarms", 19, 456, 69, 20);
    connect(Alarms, &QPushButton::clicked, this, &Vapomon::Alarms_Action);
}

// Compares the row's text, not its index, so these strings must match the ones added in
// CreateSettingsControls. With any other text, such as the empty one of no selection, Unit stays
// as it was.
void Vapomon::TempUnitSelector_Change() {
    const QString text = TempUnitSelector->currentText();
    if (text == QLatin1String("Celsius")) {
        Unit = QStringLiteral("C");
    } else if (text == QLatin1String("Fahrenheit")) {
        Unit = QStringLiteral("F");
    }
    // UpdateUI writes SensorName into the name field, so a name typed there has to be taken over
    // first or the redraw would discard it. An emptied field gets the earlier name back.
    if (!ZOLMName->text().isEmpty()) {
        SensorName = ZOLMName->text();
    }
    UpdateUI();
}
