/*
 * Runs IsSpecialApplication over real entries in a temporary folder, where permission bits, a
 * link, a folder and a name never created each stand for one kind of answer.
 */
#include "FileTypes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(FileTypes, OnlyExecutableFilesPassAsSpecialApplication) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // An ASSERT returns only from the lambda, not from the test, so the lambda must return void.
    const auto makeFile = [&](const QString &name, QFile::Permissions permissions) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n");
        file.close();
        ASSERT_TRUE(file.setPermissions(permissions));
    };
    const QFile::Permissions readable = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    const QFile::Permissions executable = readable | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    makeFile(QStringLiteral("alarm"), executable);
    makeFile(QStringLiteral("notes.txt"), readable);
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    // The link is given no permissions of its own; it must pass by those of the file it leads to.
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("alarm")), dir.filePath(QStringLiteral("link"))));

    // A folder normally has execute bits too, so a check of permissions alone would let it
    // through.
    const struct {
        const char *name;
        bool passes;
    } cases[] = {
        {"alarm", true}, {"link", true}, {"notes.txt", false}, {"folder", false}, {"missing", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FileTypes::IsSpecialApplication(dir.filePath(QString::fromUtf8(c.name))), c.passes);
    }
}

} // namespace
