/*
 * Saves and loads the preferences file in a temporary home and checks its place, its mode, its
 * answers for odd files and that a save is all or nothing. SetUp points HOME and XDG_CONFIG_HOME
 * into the temporary folder before a test asks for the path, so the user's real file is never
 * touched. The contents are mostly not XML, because this layer moves bytes and leaves their
 * meaning to the reader.
 */
#include "PreferencesFile.h"
#include "PreferencesReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <random>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using State = PreferencesFileContents::State;

// A configuration folder of the test's own, not yet made.
class PreferencesFile : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(home_.isValid());
        // Neither of the two levels exists yet, so a first save has to make both.
        configFolder_ = home_.filePath(QStringLiteral("config/nested"));
        qputenv("HOME", QFile::encodeName(home_.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(configFolder_));
        // With this mask a file created in the usual way would be 0644, so a mode of 0600 must
        // come from the code under test and not from a strict mask of whoever runs it. The mask
        // belongs to the whole process, hence the reset in TearDown.
        previousUmask_ = umask(022);
    }
    void TearDown() override {
        umask(previousUmask_);
        qunsetenv("XDG_CONFIG_HOME");
    }

    QString FilePath() const { return configFolder_ + QStringLiteral("/VapomonPrefs"); }

    QByteArray FileBytes() const {
        QFile file(FilePath());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    mode_t FileMode() const {
        struct stat status {};
        EXPECT_EQ(stat(QFile::encodeName(FilePath()).constData(), &status), 0);
        // Keeps the permission, set-id and sticky bits and drops the file type, which st_mode also
        // holds.
        return status.st_mode & 07777;
    }

    QTemporaryDir home_;
    QString configFolder_;
    mode_t previousUmask_ = 0;
};

TEST_F(PreferencesFile, LivesInTheConfigurationFolder) {
    EXPECT_EQ(PreferencesFilePath(), FilePath());
}

TEST_F(PreferencesFile, ANewFileIsTheOwnersAloneInAFolderMadeForIt) {
    // No file is an answer of its own, apart from Unreadable: a first run is not a failure.
    EXPECT_EQ(ReadPreferencesFile().state, State::NoFile);
    ASSERT_TRUE(WritePreferencesFile(QStringLiteral("<ROOT>\n</ROOT>\nü")).saved);
    EXPECT_EQ(FileMode(), 0600u);
    const PreferencesFileContents read = ReadPreferencesFile();
    EXPECT_EQ(read.state, State::Read);
    EXPECT_EQ(read.bytes, QStringLiteral("<ROOT>\n</ROOT>\nü").toUtf8());
}

TEST_F(PreferencesFile, AnOlderOpenFileBecomesTheOwnersAlone) {
    ASSERT_TRUE(QDir().mkpath(configFolder_));
    {
        QFile older(FilePath());
        ASSERT_TRUE(older.open(QIODevice::WriteOnly));
        // Longer than the text saved over it, so a save that wrote in place without cutting the
        // file would leave a tail behind. The block around it closes the file, which flushes this
        // text before the save.
        older.write("a longer text of an older version of the file");
    }
    ASSERT_EQ(chmod(QFile::encodeName(FilePath()).constData(), 0644), 0);
    ASSERT_TRUE(WritePreferencesFile(QStringLiteral("new")).saved);
    EXPECT_EQ(FileMode(), 0600u);
    EXPECT_EQ(FileBytes(), QByteArray("new"));
}

TEST_F(PreferencesFile, WhatCannotBeReadIsUnreadableWithoutWaiting) {
    // Makes a folder at the very path of the file.
    ASSERT_TRUE(QDir().mkpath(FilePath()));
    EXPECT_EQ(ReadPreferencesFile().state, State::Unreadable);
    // The name must be free again, as mkfifo fails on one that exists.
    ASSERT_TRUE(QDir().rmdir(FilePath()));
    // Opening a FIFO would wait for a writer for ever.
    ASSERT_EQ(mkfifo(QFile::encodeName(FilePath()).constData(), 0600), 0);
    EXPECT_EQ(ReadPreferencesFile().state, State::Unreadable);
}

// Only what the reader needs to refuse it: a huge file is never in memory.
TEST_F(PreferencesFile, AHugeFileIsReadOnlyToPastTheReadersBound) {
    ASSERT_TRUE(QDir().mkpath(configFolder_));
    QFile huge(FilePath());
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    // Sets the length to 104857600 bytes without writing them one by one.
    ASSERT_TRUE(huge.resize(qint64(100) * 1024 * 1024));
    huge.close();
    const PreferencesFileContents read = ReadPreferencesFile();
    EXPECT_EQ(read.state, State::Read);
    // One byte past the bound is enough for the reader to see that the file is too long.
    EXPECT_EQ(read.bytes.size(), kPreferencesFileSizeBound + 1);
}

TEST_F(PreferencesFile, NothingIsWrittenWhereTheFolderCannotBe) {
    // A plain file now has the name of the parent folder, so config/nested cannot be made.
    QFile blocker(home_.filePath(QStringLiteral("config")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const PreferencesFileSave save = WritePreferencesFile(QStringLiteral("text"));
    EXPECT_FALSE(save.saved);
    EXPECT_EQ(save.reason, QStringLiteral("cannot make the folder ") + configFolder_);
    EXPECT_EQ(ReadPreferencesFile().state, State::NoFile);
}

// A process killed at any point of a save leaves the old text or the new one.
TEST_F(PreferencesFile, AKilledWriterLeavesAWholeFile) {
    // The two texts differ in letter and in length, so a shortened file or a mix of both equals
    // neither.
    const QString first(kPreferencesFileSizeBound, QLatin1Char('a'));
    const QString second(kPreferencesFileSizeBound * 2 / 3, QLatin1Char('b'));
    ASSERT_TRUE(WritePreferencesFile(first).saved);
    std::mt19937 random(42);
    for (int round = 0; round < 60; ++round) {
        const pid_t writer = fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            // The child never leaves this loop by itself and so never returns into the test
            // framework; the kill below ends it.
            for (;;) {
                WritePreferencesFile(second);
                WritePreferencesFile(first);
            }
        }
        // A wait of 0 to 19999 microseconds lets the kill land at a different point of a save in
        // each round.
        usleep(static_cast<useconds_t>(random() % 20000));
        ASSERT_EQ(kill(writer, SIGKILL), 0);
        int status = 0;
        // Once the child has been waited for, no write can still be under way while the file is
        // read.
        ASSERT_EQ(waitpid(writer, &status, 0), writer);
        const PreferencesFileContents read = ReadPreferencesFile();
        ASSERT_EQ(read.state, State::Read);
        ASSERT_TRUE(read.bytes == first.toUtf8() || read.bytes == second.toUtf8())
            << "round " << round << ": " << read.bytes.size() << " bytes";
        ASSERT_EQ(FileMode(), 0600u);
    }
}

} // namespace
