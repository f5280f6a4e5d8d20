#pragma once

#include <QDialog>
#include <QPointer>
#include <vector>

class QLabel;
class QPushButton;

// The program's one message box: the alert picture, a message and an OK
// button, in a frame without a title or close box. Callers create it (it is
// on screen from then on), may widen it with SetWidth, put their text into
// AlertMessage, and either run it with ShowModal or leave it on screen.
// OK, clicked or by Return, is the only way for the user to dismiss it (the
// window manager's close and Escape do nothing); dismissing emits accepted()
// and finished(), and the caller discards the window.
//
// The parent is the window the alert speaks about: the alert is transient for
// it, so a desktop shows it over that window, and window-modal from its
// creation, as a sheet is (application-modal without a parent): modality only
// takes effect when a window is shown, and it is shown before ShowModal runs.
class AlertWindow : public QDialog {
    Q_OBJECT

  public:
    // An alert that ShowModal answered at once, for the test seam below.
    struct Answered {
        QString message;
        QPointer<QWidget> parent;
    };

    explicit AlertWindow(QWidget *parent = nullptr);

    // The callers' usual alert: made over parent with the default width,
    // the message set, run modally.
    static void ShowModal(QWidget *parent, const QString &message);

    // A test seam, as a "next answer" hook: while answered is set, ShowModal
    // does not wait for the user but notes the alert there and returns as if
    // OK was pressed. nullptr gives the alerts back to the user.
    static void AnswerWithOK(std::vector<Answered> *answered);

    // Widens the window (never below its 306 pixels); the message widens and
    // OK moves with the right edge. The height never changes.
    void SetWidth(int width);

    // Runs the alert modally until it is dismissed; returns QDialog::Accepted
    // after OK.
    int ShowModal();

    // Escape asks for this: only OK dismisses the alert.
    void reject() override;

    QLabel *AlertMessage = nullptr;
    QPushButton *OK = nullptr;
    QLabel *iconImageWell = nullptr;

  public slots:
    void OK_Action();

  protected:
    // The window manager's close is refused; the program's own close (when
    // it quits) goes through.
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

  private:
    void Layout();
    void CreateControls();
    void CreateControls0();

    static std::vector<Answered> *answeredWithOK;
};
