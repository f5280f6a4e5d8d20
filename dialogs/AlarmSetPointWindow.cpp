/*
 * Builds the set-point sheet and judges each key typed into its three limit fields. Every field
 * has its own KeyDown method, and all of them end in LimitKeyDown, the deviation's after turning
 * away a minus sign. A refused key beeps and shows the warning label, and ErrCount, which the
 * fields share, decides when that turns red. Keys are judged singly, without regard to the text
 * already there, so 1-2 can be typed and the text must still be checked as a number when it is
 * read.
 */
#include "AlarmSetPointWindow.h"

#include "ControlPlacement.h"
#include "KeyFilter.h"
#include "TextColour.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>

namespace {

constexpr int kWidth = 306;
constexpr int kHeight = 215;
// From the third counted refusal on, the warning is red.
constexpr int kRefusalsBeforeRed = 2;

const QString kNumberWarning = QStringLiteral("Enter up to 3 digits with 1 decimal (ie. 5, -10.5, 100.1)");

} // namespace

AlarmSetPointWindow::AlarmSetPointWindow(QWidget *parent) : OKCancelDialog(parent) {
    Layout();
    CreateControls();
}

void AlarmSetPointWindow::Layout() {
    LayOutAsSheet(QSize(kWidth, kHeight));
    setFont(FontOfPoints(12));
}

void AlarmSetPointWindow::CreateControls() {
    CreateControls0();
}

void AlarmSetPointWindow::CreateControls0() {
    LimitTypeGroupBox =
        PlaceControl(new QGroupBox(QStringLiteral("Alarm Setpoints"), this), "LimitTypeGroupBox", 8, 8, 289, 161);
    StaticText1 =
        PlaceControl(new QLabel(QStringLiteral("High Limit:"), LimitTypeGroupBox), "StaticText1", 38, 62, 96, 20);
    StaticText1->setToolTip(QStringLiteral("A reading above this level will trigger an alarm."));
    StaticText2 =
        PlaceControl(new QLabel(QStringLiteral("Low Limit:"), LimitTypeGroupBox), "StaticText2", 38, 95, 96, 20);
    StaticText2->setToolTip(QStringLiteral("A reading below this level will trigger an alarm."));
    StaticText3 =
        PlaceControl(new QLabel(QStringLiteral("Deviation Limit:"), LimitTypeGroupBox), "StaticText3", 38, 129, 96, 20);
    StaticText3->setToolTip(
        QStringLiteral("A reading varying more than this amount from the previous will trigger an alarm."));

    // LimitField makes its field a child of LimitTypeGroupBox, so the box has to exist by now.
    HiLimit = LimitField("HiLimit", 61, &AlarmSetPointWindow::HiLimit_KeyDown);
    LowLimit = LimitField("LowLimit", 94, &AlarmSetPointWindow::LowLimit_KeyDown);
    DevLimit = LimitField("DevLimit", 127, &AlarmSetPointWindow::DevLimit_KeyDown);

    HiLimitUnit = PlaceControl(new QLabel(QStringLiteral("C"), LimitTypeGroupBox), "HiLimitUnit", 229, 62, 20, 20);
    LowLimitUnit = PlaceControl(new QLabel(QStringLiteral("C"), LimitTypeGroupBox), "LowLimitUnit", 229, 96, 20, 20);
    DevLimitUnit =
        PlaceControl(new QLabel(QStringLiteral("Degrees"), LimitTypeGroupBox), "DevLimitUnit", 229, 129, 50, 20);

    WarningStaticText =
        PlaceControl(new QLabel(kNumberWarning, LimitTypeGroupBox), "WarningStaticText", 15, 34, 276, 17, 10);
    QFont italic = WarningStaticText->font();
    italic.setItalic(true);
    WarningStaticText->setFont(italic);
    WarningStaticText->setAlignment(Qt::AlignCenter);
    // ShowWarning reveals the label at the first refused key; nothing in this class hides it
    // again.
    WarningStaticText->setVisible(false);

    PlaceOKAndCancel(228, 149, 184);
}

QLineEdit *AlarmSetPointWindow::LimitField(const char *name, int top, KeyRule keyDown) {
    auto *field = PlaceControl(new QLineEdit(LimitTypeGroupBox), name, 144, top, 80, 22);
    field->setMaxLength(kLimitLength);
    // The member pointer lets one helper serve all three fields while each keeps its own rule.
    KeyFilter::Install(field, [this, keyDown](const QString &key) { return (this->*keyDown)(key); });
    return field;
}

void AlarmSetPointWindow::Fill(QLineEdit *field, const QString &text) {
    // The limit is set first because setText would cut the text to the old one. A text of 8
    // characters such as -1000.25 raises it to 8; one of up to 6 brings it back to 6.
    field->setMaxLength(std::max(kLimitLength, int(text.size())));
    field->setText(text);
}

bool AlarmSetPointWindow::HiLimit_KeyDown(const QString &key) {
    return LimitKeyDown(key);
}

bool AlarmSetPointWindow::LowLimit_KeyDown(const QString &key) {
    return LimitKeyDown(key);
}

bool AlarmSetPointWindow::DevLimit_KeyDown(const QString &key) {
    // The sign is caught here because LimitKeyDown would let it through. ErrCount is left alone,
    // so signs never bring the warning closer to red.
    if (key == QLatin1String("-")) {
        QApplication::beep();
        ShowWarning(QStringLiteral("Deviation is an absolute value, no sign needed."));
        return true;
    }
    return LimitKeyDown(key);
}

bool AlarmSetPointWindow::LimitKeyDown(const QString &key) {
    // An empty key counts as code 0 and passes with the control characters, as do Backspace (8)
    // and Return (13); 127 is Delete. A comma (44) is refused.
    const int code = key.isEmpty() ? 0 : key.front().unicode();
    if (key == QLatin1String("-") || key == QLatin1String(".") || (code >= '0' && code <= '9') || code < 32 ||
        code == 127) {
        return false;
    }
    QApplication::beep();
    ErrCount++;
    ShowWarning(kNumberWarning);
    // ErrCount is already raised here, so it is 1, 2 and then 3 at this test, and the third
    // refusal is the first to exceed 2. The colour is not set back afterwards.
    if (ErrCount > kRefusalsBeforeRed) {
        SetTextColour(WarningStaticText, QColor(0xFF, 0x00, 0x00));
    }
    return true;
}

// The text is set each time because the number warning and the deviation notice share this label.
void AlarmSetPointWindow::ShowWarning(const QString &text) {
    WarningStaticText->setText(text);
    WarningStaticText->setVisible(true);
}
