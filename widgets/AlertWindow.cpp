/*
 * Shows an alert with an icon, a message and an OK button. The static ShowModal builds the window,
 * sets the text and blocks in exec until OK is pressed. If AnswerWithOK has set a list, the alert
 * is recorded there and accepted at once instead. The list pointer is static, so it affects every
 * alert.
 */
#include "AlertWindow.h"

#include "Pictures.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

namespace {
constexpr int kMinimumWidth = 306;
constexpr int kMaximumWidth = 32000;
constexpr int kHeight = 177;
// The message and OK keep their right edges this far from the window's.
constexpr int kRightMargin = 9;
} // namespace

std::vector<AlertWindow::Answered> *AlertWindow::answeredWithOK = nullptr;

AlertWindow::AlertWindow(QWidget *parent) : QDialog(parent) {
    Layout();
    // Must come before show(), which delivers the first resize event: resizeEvent uses the message
    // and OK.
    CreateControls();
    show();
}

void AlertWindow::Layout() {
    // A dialog frame without the title hint: no title bar and no close,
    // minimise or maximise box, but still the window manager's border.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint);
    setFixedSize(kMinimumWidth, kHeight);
    // With a parent only its windows are blocked, without one the whole application.
    setWindowModality(parentWidget() ? Qt::WindowModal : Qt::ApplicationModal);
    QFont systemFont = font();
    systemFont.setPixelSize(12);
    setFont(systemFont);
}

void AlertWindow::CreateControls() {
    CreateControls0();
}

void AlertWindow::CreateControls0() {
    AlertMessage = new QLabel(this);
    AlertMessage->setObjectName(QStringLiteral("AlertMessage"));
    AlertMessage->setGeometry(84, 15, 213, 108);
    AlertMessage->setWordWrap(true);
    AlertMessage->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    OK = new QPushButton(QStringLiteral("OK"), this);
    OK->setObjectName(QStringLiteral("OK"));
    OK->setGeometry(228, 135, 69, 20);
    OK->setDefault(true);
    connect(OK, &QPushButton::clicked, this, &AlertWindow::OK_Action);

    iconImageWell = new QLabel(this);
    iconImageWell->setPixmap(alerticon());
    iconImageWell->setObjectName(QStringLiteral("iconImageWell"));
    iconImageWell->setGeometry(15, 15, 62, 66);
    iconImageWell->setAlignment(Qt::AlignCenter);
}

void AlertWindow::SetWidth(int width) {
    // A width of 200 becomes 306.
    setFixedWidth(qBound(kMinimumWidth, width, kMaximumWidth));
}

void AlertWindow::ShowModal(QWidget *parent, const QString &message) {
    AlertWindow alert(parent);
    alert.AlertMessage->setText(message);
    alert.ShowModal();
}

void AlertWindow::AnswerWithOK(std::vector<Answered> *answered) {
    // Only the pointer is kept, so the list must outlive its use here; nullptr brings back real
    // dialogs.
    answeredWithOK = answered;
}

int AlertWindow::ShowModal() {
    if (answeredWithOK != nullptr) {
        answeredWithOK->push_back({AlertMessage->text(), parentWidget()});
        OK_Action();
        return result();
    }
    return exec();
}

void AlertWindow::OK_Action() {
    accept();
}

// QDialog calls this for Escape, so that key leaves the alert open.
void AlertWindow::reject() {}

void AlertWindow::closeEvent(QCloseEvent *event) {
    // Spontaneous events come from the window system; a close() from code goes through.
    if (event->spontaneous()) {
        event->ignore();
        return;
    }
    // QDialog's own close would reject, which does nothing here.
    QWidget::closeEvent(event);
}

void AlertWindow::resizeEvent(QResizeEvent *event) {
    QDialog::resizeEvent(event);
    // At width 400 the right edge is 391, so the message becomes 307 wide and OK moves to x 322.
    // At 306 this gives the geometry set in CreateControls0.
    const int right = width() - kRightMargin;
    AlertMessage->resize(right - AlertMessage->x(), AlertMessage->height());
    OK->move(right - OK->width(), OK->y());
}
