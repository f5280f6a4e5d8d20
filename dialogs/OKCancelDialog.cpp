#include "OKCancelDialog.h"

#include <QSize>

OKCancelDialog::OKCancelDialog(QWidget *parent) : QDialog(parent) {}

void OKCancelDialog::OK_Action() {
    canceled = false;
    if (Accepts()) {
        hide();
    }
}

void OKCancelDialog::Cancel_Action() {
    canceled = true;
    hide();
}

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
