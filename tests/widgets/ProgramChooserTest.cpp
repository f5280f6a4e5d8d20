/*
 * Examines the program dialog without a user: MakeDialog returns it unopened, so its options and
 * its file models can be read directly. The listing test compares the file model's rows with those
 * the proxy lets through. The last test uses SetNextAnswer, which makes Choose answer without
 * anyone at the dialog.
 */
#include "ProgramChooser.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QAbstractProxyModel>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(ProgramChooser, IsQtsOwnDialogOpeningInTheHomeFolder) {
    std::unique_ptr<QFileDialog> dialog = ProgramChooser::MakeDialog(nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Select a program to execute"));
    EXPECT_EQ(dialog->labelText(QFileDialog::Accept), QStringLiteral("Choose"));
    // The listing test reaches into Qt's own file model, which a native dialog would not display.
    EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
    EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
    // Canonical paths compare equal even when the home folder is reached through a symbolic link.
    EXPECT_EQ(QDir(dialog->directory()).canonicalPath(), QDir(QDir::homePath()).canonicalPath());
}

// What the dialog lists of a folder: its subfolders and its programs.
TEST(ProgramChooser, ListsOnlyFoldersAndExecutableFiles) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto makeFile = [&](const char *name, QFile::Permissions permissions) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n");
        file.close();
        ASSERT_TRUE(file.setPermissions(permissions));
    };
    makeFile("alarm", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    makeFile("notes.txt", QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder")));

    std::unique_ptr<QFileDialog> dialog = ProgramChooser::MakeDialog(nullptr);
    dialog->setDirectory(dir.path());
    QAbstractProxyModel *filter = dialog->proxyModel();
    ASSERT_NE(filter, nullptr);
    auto *files = qobject_cast<QFileSystemModel *>(filter->sourceModel());
    ASSERT_NE(files, nullptr);
    const auto listed = [&] {
        QStringList names;
        // Rows are counted below the folder's index in the proxy, so the folder is first mapped
        // from the file model; source and proxy indexes cannot be mixed.
        const QModelIndex folder = filter->mapFromSource(files->index(dir.path()));
        for (int row = 0; row < filter->rowCount(folder); row++) {
            names.append(filter->index(row, 0, folder).data().toString());
        }
        // Sorted, so that the order of the rows does not matter.
        names.sort();
        return names;
    };
    // The model reads the folder in the background; the plain file would be
    // the third row if the filter let it in.
    ASSERT_TRUE(QTest::qWaitFor([&] { return files->rowCount(files->index(dir.path())) == 3; }, 5000));
    EXPECT_EQ(listed(), QStringList({QStringLiteral("alarm"), QStringLiteral("folder")}));
}

TEST(ProgramChooser, TheNextAnswerIsUsedOnce) {
    ProgramChooser::SetNextAnswer(QStringLiteral("/usr/bin/true"));
    EXPECT_EQ(ProgramChooser::Choose(nullptr), QStringLiteral("/usr/bin/true"));
    // An empty string is an answer too: it stands for a cancelled choice.
    ProgramChooser::SetNextAnswer(QString());
    EXPECT_TRUE(ProgramChooser::Choose(nullptr).isEmpty());
}

} // namespace
