#include "ProgramChooser.h"

#include "ProgramFileFilter.h"

#include <QDir>
#include <QFileDialog>

std::optional<QString> ProgramChooser::nextAnswer;

std::unique_ptr<QFileDialog> ProgramChooser::MakeDialog(QWidget *parent) {
    auto dialog =
        std::make_unique<QFileDialog>(parent, QStringLiteral("Select a program to execute"), QDir::homePath());
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setLabelText(QFileDialog::Accept, QStringLiteral("Choose"));
    dialog->setProxyModel(new ProgramFileFilter(dialog.get()));
    return dialog;
}

QString ProgramChooser::Choose(QWidget *parent) {
    if (nextAnswer) {
        const QString answer = *nextAnswer;
        nextAnswer.reset();
        return answer;
    }
    std::unique_ptr<QFileDialog> dialog = MakeDialog(parent);
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) {
        return {};
    }
    return QFileInfo(dialog->selectedFiles().constFirst()).absoluteFilePath();
}

void ProgramChooser::SetNextAnswer(const QString &answer) {
    nextAnswer = answer;
}

void ProgramChooser::ForgetNextAnswer() {
    nextAnswer.reset();
}
