#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The program's one message box: the alert picture, a message and an OK
// button, in a frame without a title or close box. Callers create it (it is
// on screen from then on), may widen it with SetWidth, put their text into
// AlertMessage, and either run it with ShowModal or leave it on screen.
// OK, clicked or by Return, is the only way to dismiss it; dismissing emits
// accepted() and finished(), and the caller discards the window.
//
// The alert is window-modal from its creation, as a sheet is to the window it
// is attached to (application-modal without a parent): modality only takes
// effect when a window is shown, and it is shown before ShowModal runs.
class AlertWindow : public QDialog {
    Q_OBJECT

  public:
    explicit AlertWindow(QWidget *parent = nullptr);

    // Widens the window (never below its 306 pixels); the message widens and
    // OK moves with the right edge. The height never changes.
    void SetWidth(int width);

    // Runs the alert modally until it is dismissed; returns QDialog::Accepted
    // after OK.
    int ShowModal();

    QLabel *AlertMessage = nullptr;
    QPushButton *OK = nullptr;
    QLabel *iconImageWell = nullptr;

  public slots:
    void OK_Action();

  protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

  private:
    void Layout();
    void CreateControls();
    void CreateControls0();
};
