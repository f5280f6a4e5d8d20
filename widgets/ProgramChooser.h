#pragma once

#include <QString>
#include <memory>
#include <optional>

class QFileDialog;
class QWidget;

// The chooser of the program to run on an alarm: Qt's own file dialog, since
// the desktop's dialogs ignore a filter model, showing only folders and
// executable regular files, opening in the user's home folder.
class ProgramChooser {
  public:
    // The dialog, set up and not shown.
    static std::unique_ptr<QFileDialog> MakeDialog(QWidget *parent);

    // Shows the dialog modally over parent; the chosen program's absolute
    // path, or an empty text when the user cancels.
    static QString Choose(QWidget *parent);

    // A test seam, as a "next answer" hook: the next Choose shows nothing
    // and returns answer (empty: as if cancelled).
    static void SetNextAnswer(const QString &answer);
    // Drops an answer no Choose took: the next one shows the dialog again.
    static void ForgetNextAnswer();

  private:
    static std::optional<QString> nextAnswer;
};
