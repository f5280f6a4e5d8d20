/*
 * Supplies a save path from the file dialog, or from a queue of prepared answers while one is set.
 */
#include "SaveFileDialog.h"

#include <QDir>
#include <QFileDialog>

std::deque<QString> *SaveFileDialog::nextAnswers = nullptr;

QString SaveFileDialog::GetSavePath(QWidget *parent, const QString &suggestedName) {
    if (nextAnswers != nullptr) {
        if (nextAnswers->empty()) {
            return QString();
        }
        QString answer = nextAnswers->front();
        nextAnswers->pop_front();
        return answer;
    }
    return QFileDialog::getSaveFileName(parent, QString(), QDir::home().filePath(suggestedName));
}

void SaveFileDialog::AnswerWith(std::deque<QString> *answers) {
    // Only the pointer is kept, so the queue must outlive its use here.
    nextAnswers = answers;
}
