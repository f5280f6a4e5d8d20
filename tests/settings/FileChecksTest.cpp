/*
 * Builds one small folder for each test and asks the log file check and the alarm program check
 * about the paths in it. SetUp makes a regular file, a FIFO, a folder, a good link and a dangling
 * one, and QTemporaryDir removes them again with the fixture. One test walks a table of paths in
 * this process. The other forks, since giving up root cannot be undone there.
 */
#include "FileChecks.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class FileChecks : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        // Open to others, so that a check run as another user gets past it.
        ASSERT_EQ(chmod(QFile::encodeName(folder_.path()).constData(), 0755), 0);
        regular_ = Make(QStringLiteral("ZOLMLog.txt"));
        ASSERT_EQ(mkfifo(QFile::encodeName(Path(QStringLiteral("fifo"))).constData(), 0644), 0);
        ASSERT_TRUE(QDir(folder_.path()).mkdir(QStringLiteral("folder")));
        ASSERT_TRUE(QFile::link(regular_, Path(QStringLiteral("link"))));
        ASSERT_TRUE(QFile::link(Path(QStringLiteral("gone")), Path(QStringLiteral("dangling"))));
    }

    QString Path(const QString &name) const { return folder_.filePath(name); }

    QString Make(const QString &name) const {
        QFile file(Path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return file.fileName();
    }

    QTemporaryDir folder_;
    QString regular_;
};

TEST_F(FileChecks, OnlyAnAbsolutePathToARegularFileCounts) {
    struct Case {
        QString path;
        LogFileCheck log;
        AlarmProgramCheck program;
    };
    const QString startFolder = QDir::currentPath();
    // With the current folder moved here, the bare name ZOLMLog.txt does lead to the regular file,
    // so Missing for it can only come from the path being relative.
    QDir::setCurrent(folder_.path());
    const std::vector<Case> cases = {
        {QString(), LogFileCheck::None, AlarmProgramCheck::None},
        {regular_, LogFileCheck::Usable, AlarmProgramCheck::Found},
        {Path(QStringLiteral("link")), LogFileCheck::Usable, AlarmProgramCheck::Found},
        {QStringLiteral("ZOLMLog.txt"), LogFileCheck::Missing, AlarmProgramCheck::Missing},
        {Path(QStringLiteral("gone")), LogFileCheck::Missing, AlarmProgramCheck::Missing},
        {Path(QStringLiteral("dangling")), LogFileCheck::Missing, AlarmProgramCheck::Missing},
        {Path(QStringLiteral("folder")), LogFileCheck::Missing, AlarmProgramCheck::Missing},
        {Path(QStringLiteral("fifo")), LogFileCheck::Missing, AlarmProgramCheck::Missing},
        {regular_ + QChar(u'\0') + QStringLiteral("x"), LogFileCheck::Missing, AlarmProgramCheck::Missing},
    };
    for (const Case &test : cases) {
        // EXPECT and not ASSERT, since an early return would skip the step back to the start
        // folder.
        EXPECT_EQ(CheckLogFile(test.path), test.log) << test.path.toStdString();
        EXPECT_EQ(CheckAlarmProgram(test.path), test.program) << test.path.toStdString();
    }
    QDir::setCurrent(startFolder);
}

// Root may write any file, so the check runs as nobody in a child process.
TEST_F(FileChecks, ALogFileThatCannotBeWritten) {
    ASSERT_EQ(chmod(QFile::encodeName(regular_).constData(), 0444), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (geteuid() == 0 && setresuid(65534, 65534, 65534) != 0) {
            // Exit code 2 tells a failed change of user from 1, a wrong answer. _exit skips
            // destructors, so the child does not delete the folder the parent still uses.
            _exit(2);
        }
        _exit(CheckLogFile(regular_) == LogFileCheck::NotWritable ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // WEXITSTATUS has a meaning only after a normal exit, not after a signal.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

} // namespace
