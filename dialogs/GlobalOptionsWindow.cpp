/*
 * Builds a fixed-size, application-modal settings window and decides whether its entries may be
 * taken. The constructor lays the window out, creates the controls and then matches the login
 * fields to the authentication box, which needs those controls to exist. While the window is open,
 * toggling that box enables or disables the fields, and a key filter drops a typed @ from the
 * server field. The OK handler in the base class asks Accepts, which runs validate; a failed check
 * shows an alert and leaves the window open.
 */
#include "GlobalOptionsWindow.h"

#include "AlertWindow.h"
#include "ControlPlacement.h"
#include "HostName.h"
#include "KeyFilter.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace {

constexpr int kWidth = 579;
constexpr int kHeight = 418;
constexpr int kAlertWidth = 450;

QLineEdit *EntryField(QWidget *parent, const char *name, int left, int top, int width) {
    return PlaceControl(new QLineEdit(parent), name, left, top, width, 22);
}

} // namespace

GlobalOptionsWindow::GlobalOptionsWindow() {
    Layout();
    CreateControls();
    Event_Open();
}

void GlobalOptionsWindow::Layout() {
    setWindowTitle(QStringLiteral("Vapomon Preferences"));
    // A movable modal frame with a title, without close, minimise or maximise box.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(kWidth, kHeight);
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        // Comes after setFixedSize because rect() must have the final size: its centre is 289,
        // 208, so on a 1920 x 1080 screen at the origin the window moves to 670, 331.
        move(screen->geometry().center() - rect().center());
    }
}

void GlobalOptionsWindow::CreateControls() {
    CreateControls0();
}

void GlobalOptionsWindow::CreateControls0() {
    AutoStartCheckBox =
        PlaceControl(new QCheckBox(QStringLiteral("Automatically begin sampling when Vapomon is opened."), this),
                     "AutoStartCheckBox", 57, 40, 442, 20);
    GroupBox1 = PlaceFrame(this, QStringLiteral("Auto-Start"), "GroupBox1", 19, 14, 536, 56);

    // OK and Cancel are null until this call, and the tab chain at the end needs both.
    PlaceOKAndCancel(487, 407, 384);

    StaticText1 = PlaceControl(new QLabel(QStringLiteral("Outgoing Email (SMTP) Server:"), this), "StaticText1", 57,
                               205, 191, 20);
    AuthRequiredCheckBox =
        PlaceControl(new QCheckBox(QStringLiteral("SMTP Server requires authentication/login:"), this),
                     "AuthRequiredCheckBox", 56, 268, 451, 20);
    AuthRequiredCheckBox->setToolTip(
        QStringLiteral("If your SMTP server requires a username/password, check this box and enter below."));
    connect(AuthRequiredCheckBox, &QCheckBox::toggled, this, &GlobalOptionsWindow::AuthRequiredCheckBox_Action);

    SMTPServer = EntryField(this, "SMTPServer", 244, 204, 252);
    SMTPServer->setToolTip(
        QStringLiteral("Your ISP will provide this. Usually something like: smtp.example.com or mail.example.net."));
    // The field owns the filter and this window owns the field, so the captured pointer stays
    // valid as long as keys can arrive.
    KeyFilter::Install(SMTPServer, [this](const QString &key) { return SMTPServer_KeyDown(key); });

    StaticText2 = PlaceControl(new QLabel(QStringLiteral("Username:"), this), "StaticText2", 100, 295, 71, 20);
    StaticText2->setEnabled(false);
    StaticText3 = PlaceControl(new QLabel(QStringLiteral("Password:"), this), "StaticText3", 100, 330, 71, 20);
    StaticText3->setEnabled(false);
    SMTPUsername = EntryField(this, "SMTPUsername", 173, 294, 148);
    SMTPUsername->setEnabled(false);
    SMTPPassword = EntryField(this, "SMTPPassword", 173, 328, 148);
    SMTPPassword->setEnabled(false);
    SMTPPassword->setEchoMode(QLineEdit::Password);

    GroupBox2 = PlaceFrame(this, QStringLiteral("Email Settings"), "GroupBox2", 19, 174, 540, 193);
    // This label and the sender field are children of GroupBox2 but still get window coordinates.
    // PlaceControl subtracts the box's origin, so 57, 239 less 19, 174 becomes 38, 65; the box
    // must therefore be placed first.
    StaticText4 =
        PlaceControl(new QLabel(QStringLiteral("Email \"From\" address:"), GroupBox2), "StaticText4", 57, 239, 144, 20);
    SMTPFrom = EntryField(GroupBox2, "SMTPFrom", 194, 237, 222);
    SMTPFrom->setToolTip(QStringLiteral(
        "Vapomon email will be sent from this address. Make sure it is an address your ISP will accept mail from."));

    LogUnitsCheckBox =
        PlaceControl(new QCheckBox(QStringLiteral("Don't log measurement units in log file (ie. F, C, %)"), this),
                     "LogUnitsCheckBox", 58, 122, 442, 20);
    GroupBox3 = PlaceFrame(this, QStringLiteral("Miscellaneous"), "GroupBox3", 20, 86, 536, 76);

    // The tab indexes: the sender field comes last, after the password.
    QWidget::setTabOrder(AutoStartCheckBox, OK);
    // Each call puts its second control right after its first, so the calls have to follow the
    // chain from start to end.
    QWidget::setTabOrder(OK, Cancel);
    QWidget::setTabOrder(Cancel, AuthRequiredCheckBox);
    QWidget::setTabOrder(AuthRequiredCheckBox, SMTPServer);
    QWidget::setTabOrder(SMTPServer, SMTPUsername);
    QWidget::setTabOrder(SMTPUsername, SMTPPassword);
    QWidget::setTabOrder(SMTPPassword, SMTPFrom);
    QWidget::setTabOrder(SMTPFrom, LogUnitsCheckBox);
}

void GlobalOptionsWindow::Event_Open() {
    // The toggled signal comes only when the state changes, so the starting state is applied here
    // by a direct call.
    AuthRequiredCheckBox_Action();
}

void GlobalOptionsWindow::AuthRequiredCheckBox_Action() {
    const bool on = AuthRequiredCheckBox->isChecked();
    // The casts give the braced list a single element type, which the loop needs.
    for (QWidget *control : {static_cast<QWidget *>(StaticText2), static_cast<QWidget *>(StaticText3),
                             static_cast<QWidget *>(SMTPUsername), static_cast<QWidget *>(SMTPPassword)}) {
        control->setEnabled(on);
    }
}

bool GlobalOptionsWindow::SMTPServer_KeyDown(const QString &key) {
    // Only typed keys are judged here; text pasted with Ctrl+V bypasses the rule and is first
    // checked by validate.
    if (key == QLatin1String("@")) {
        QApplication::beep();
        return true;
    }
    return false;
}

bool GlobalOptionsWindow::validate() {
    // The login is checked before the server name, and the first failure returns, so one OK raises
    // at most one alert. With the box off, leftover login text is ignored.
    if (AuthRequiredCheckBox->isChecked() && (SMTPUsername->text().isEmpty() || SMTPPassword->text().isEmpty())) {
        ShowValidationAlert(QStringLiteral(
            "You've selected SMTP authentication, but not entered a username and password. You must either enter "
            "these or deselect authentication to proceed."));
        return false;
    }
    if (!IsHostName(SMTPServer->text())) {
        ShowValidationAlert(QStringLiteral("The mail server must be a host name, such as smtp.example.com."));
        return false;
    }
    return true;
}

void GlobalOptionsWindow::ShowValidationAlert(const QString &message) {
    // Not waited for: it stays over the dialog until its own OK, then goes.
    auto *alert = new AlertWindow(this);
    alert->SetWidth(kAlertWidth);
    alert->AlertMessage->setText(message);
    // Deletion waits for the event loop, so the alert is not destroyed while still emitting its
    // own signal.
    connect(alert, &QDialog::finished, alert, &QObject::deleteLater);
}

bool GlobalOptionsWindow::Accepts() {
    return validate();
}
