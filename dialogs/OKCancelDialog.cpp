/*
 * Handles the closing of OK/Cancel windows: each way out records its outcome in canceled and then
 * hides the window, leaving its controls readable.
 */
#include "OKCancelDialog.h"

#include "ControlPlacement.h"

#include <QPushButton>
#include <QSize>

OKCancelDialog::OKCancelDialog(QWidget *parent) : QDialog(parent) {}

void OKCancelDialog::OK_Action() {
    // Set before Accepts is asked; if that refuses, the window stays open and a later Cancel sets
    // the flag again.
    canceled = false;
    if (Accepts()) {
        hide();
    }
}

void OKCancelDialog::Cancel_Action() {
    canceled = true;
    hide();
}

// QDialog calls this for Escape and for a close request, so both count as Cancel.
void OKCancelDialog::reject() {
    Cancel_Action();
}

void OKCancelDialog::LayOutAsSheet(QSize size) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint);
    setWindowModality(Qt::WindowModal);
    setWindowTitle(QString());
    setFixedSize(size);
}

bool OKCancelDialog::Accepts() {
    return true;
}

void OKCancelDialog::PlaceOKAndCancel(int okLeft, int cancelLeft, int top) {
    OK = PlaceControl(new QPushButton(QStringLiteral("OK"), this), "OK", okLeft, top, 69, 20);
    OK->setDefault(true);
    connect(OK, &QPushButton::clicked, this, &OKCancelDialog::OK_Action);
    Cancel = PlaceControl(new QPushButton(QStringLiteral("Cancel"), this), "Cancel", cancelLeft, top, 69, 20);
    connect(Cancel, &QPushButton::clicked, this, &OKCancelDialog::Cancel_Action);
}
