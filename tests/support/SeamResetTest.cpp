#include "AlertWindow.h"
#include "ProgramChooser.h"
#include "SaveFileDialog.h"
#include "SeamReset.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Runs show, which should put a modal dialog on screen, and dismisses
// that dialog as soon as the event loop runs inside it; says whether one came.
template <typename Show> bool ShowsADialog(Show show) {
    bool shown = false;
    QObject scope; // a timer that no dialog took ends with it
    QTimer::singleShot(0, &scope, [&shown] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            shown = true;
            if (auto *alert = qobject_cast<AlertWindow *>(dialog)) {
                alert->OK_Action();
            } else {
                dialog->reject();
            }
        }
    });
    show();
    return shown;
}

// Each hook holds an answer no call took, as a test that forgot it leaves it.
TEST(SeamReset, GivesEveryDialogBackToTheUser) {
    std::vector<AlertWindow::Answered> answered;
    std::deque<QString> savePaths{QStringLiteral("/tmp/left-over.txt")};
    AlertWindow::AnswerWithOK(&answered);
    SaveFileDialog::AnswerWith(&savePaths);
    ProgramChooser::SetNextAnswer(QStringLiteral("/bin/true"));

    SeamReset().OnTestEnd(*testing::UnitTest::GetInstance()->current_test_info());

    EXPECT_TRUE(ShowsADialog([] { AlertWindow::ShowModal(nullptr, QStringLiteral("Shown")); }));
    EXPECT_TRUE(answered.empty());
    QString savePath = QStringLiteral("unset");
    EXPECT_TRUE(
        ShowsADialog([&savePath] { savePath = SaveFileDialog::GetSavePath(nullptr, QStringLiteral("a.txt")); }));
    EXPECT_EQ(savePath, QString());
    EXPECT_EQ(savePaths.size(), 1u);
    QString program = QStringLiteral("unset");
    EXPECT_TRUE(ShowsADialog([&program] { program = ProgramChooser::Choose(nullptr); }));
    EXPECT_EQ(program, QString());
}

} // namespace
