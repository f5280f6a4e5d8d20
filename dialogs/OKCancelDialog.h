#pragma once

#include <QDialog>

class QPushButton;
class QSize;

// The shell of the program's OK/Cancel windows: canceled tells how the
// window was closed, Escape and a close by the program (a quit) cancel, and
// OK closes only once Accepts agrees. The caller reads the window after it
// has hidden.
class OKCancelDialog : public QDialog {
    Q_OBJECT

  public:
    // True when closed with Cancel (or by a quit), false after OK.
    bool canceled = false;

    QPushButton *OK = nullptr;
    QPushButton *Cancel = nullptr;

    void OK_Action();
    void Cancel_Action();

    void reject() override;

  protected:
    explicit OKCancelDialog(QWidget *parent = nullptr);

    // A sheet: window-modal over its parent, in a frame without a title or
    // boxes, of a fixed size.
    void LayOutAsSheet(QSize size);

    // Makes OK (the default button) and Cancel, both 69 x 20, on one row;
    // where they are made in the window's order is their place in the tab
    // order.
    void PlaceOKAndCancel(int okLeft, int cancelLeft, int top);

    // Asked by OK before it closes; false keeps the window open for
    // correction.
    virtual bool Accepts();
};
