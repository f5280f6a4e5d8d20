/*
 * Hooks into googletest's events to clear the prepared dialog answers after each test.
 */
#include "SeamReset.h"

#include "AlertWindow.h"
#include "ProgramChooser.h"
#include "SaveFileDialog.h"

void SeamReset::Install() {
    // The listener list takes ownership and deletes the object.
    testing::UnitTest::GetInstance()->listeners().Append(new SeamReset);
}

void SeamReset::ResetAll() {
    AlertWindow::AnswerWithOK(nullptr);
    SaveFileDialog::AnswerWith(nullptr);
    ProgramChooser::ForgetNextAnswer();
}

void SeamReset::OnTestEnd(const testing::TestInfo &) {
    ResetAll();
}
