#pragma once

#include <QString>
#include <deque>

class QWidget;

// The save-file dialog, which asks before it returns a file that exists.
class SaveFileDialog {
  public:
    // The chosen file's absolute path, or the empty text when cancelled.
    static QString GetSavePath(QWidget *parent, const QString &suggestedName);

    // A test seam, as a "next answer" hook: while answers is set, each call
    // takes the first answer from it (the empty text for a cancel, also when
    // none is left) instead of showing the dialog. nullptr gives the dialog back to the user.
    static void AnswerWith(std::deque<QString> *answers);

  private:
    static std::deque<QString> *nextAnswers;
};
