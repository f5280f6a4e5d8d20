/*
 * Tests a line writer against real files. WriteLine ends each line with a line feed and returns 0
 * or an errno value, and a line that does not fit is removed again instead of being left half
 * written. The fixture gives each of its tests a fresh directory with a log file of one earlier
 * row, and Contents reads that file back after Flush or Close. FileSizeLimit and /dev/full make
 * writes fail on purpose.
 */
#include "TextOutputStream.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <gtest/gtest.h>
#include <string>
#include <sys/resource.h>

namespace {

std::string Contents(const QString &path) {
    QFile file(path);
    // The marker keeps a file that cannot be opened from passing for an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : "<unreadable>";
}

class TextOutputStreamTest : public testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running without a directory.
        ASSERT_TRUE(directory.isValid());
        path = directory.filePath(QStringLiteral("ZOLMLog.txt"));
        Lay("earlier row\n");
    }

    // Replaces the whole file, so a test can call it again for its next case. The QFile closes on
    // return, which puts the contents in place before a stream opens the path.
    void Lay(const QByteArray &contents) {
        QFile earlier(path);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly | QIODevice::Truncate));
        earlier.write(contents);
    }

    // Removes the directory and its files when the fixture is destroyed, which happens after each
    // test.
    QTemporaryDir directory;
    QString path;
};

// A limit on the size of the files this process writes: a write across it is
// cut short, as on a full disk, then fails with EFBIG.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        // Otherwise the failing write ends the test program.
        savedHandler_ = signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        // Only the soft limit goes down. The hard limit stays, so the destructor can raise the
        // soft one again without privileges.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        // The limit goes first: with the signal handler restored while the limit still held, a
        // write across it could end the program.
        setrlimit(RLIMIT_FSIZE, &saved_);
        signal(SIGXFSZ, savedHandler_);
    }
    // A copy would restore the saved settings a second time, when its own life ends.
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

  private:
    rlimit saved_{};
    sighandler_t savedHandler_ = SIG_DFL;
};

} // namespace

TEST_F(TextOutputStreamTest, AppendKeepsEarlierRowsAndEndsLinesInLineFeed) {
    TextOutputStream stream(path, TextOutputStream::Mode::Append);
    ASSERT_TRUE(stream.IsOpen());
    EXPECT_EQ(stream.WriteLine(QStringLiteral("21.50C\t45.3%")), 0);
    stream.Flush();
    EXPECT_EQ(Contents(path), "earlier row\n21.50C\t45.3%\n");
}

TEST_F(TextOutputStreamTest, TruncateStartsTheFileAnew) {
    TextOutputStream stream(path, TextOutputStream::Mode::Truncate);
    stream.WriteLine(QStringLiteral("first"));
    stream.Close();
    EXPECT_EQ(Contents(path), "first\n");
}

TEST_F(TextOutputStreamTest, AFileCutMidLineGetsALineEndBeforeTheNextLine) {
    struct Case {
        QByteArray earlier;
        TextOutputStream::Mode mode;
        std::string expected;
    };
    // Only a file that is kept and does not end in a line feed gets one added. The second line
    // shows that this happens once, before the first write, and not before each.
    const Case cases[] = {
        {"earlier ro", TextOutputStream::Mode::Append, "earlier ro\nnext\nlast\n"},
        {"earlier row\n", TextOutputStream::Mode::Append, "earlier row\nnext\nlast\n"},
        {"", TextOutputStream::Mode::Append, "next\nlast\n"},
        {"earlier ro", TextOutputStream::Mode::Truncate, "next\nlast\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.earlier.toStdString());
        Lay(c.earlier);
        TextOutputStream stream(path, c.mode);
        stream.WriteLine(QStringLiteral("next"));
        stream.WriteLine(QStringLiteral("last"));
        stream.Close();
        EXPECT_EQ(Contents(path), c.expected);
    }
}

TEST_F(TextOutputStreamTest, ALineCutShortIsTakenBackWhole) {
    TextOutputStream stream(path, TextOutputStream::Mode::Append);
    {
        // Room for "21.50" of the row only.
        FileSizeLimit limit(QByteArray("earlier row\n21.50").size());
        // The limit is 12 + 5 = 17 bytes, while the row needs 13 with its line feed. Five bytes
        // fit, the rest fails with EFBIG, and the file must return to its 12 bytes.
        EXPECT_EQ(stream.WriteLine(QStringLiteral("21.50C\t45.3%")), EFBIG);
        stream.Flush();
        EXPECT_EQ(Contents(path), "earlier row\n");
    }
    // The same stream goes on working once the limit is lifted, and the new row follows directly,
    // with no stray line end from the failed one.
    EXPECT_EQ(stream.WriteLine(QStringLiteral("next")), 0);
    stream.Flush();
    EXPECT_EQ(Contents(path), "earlier row\nnext\n");
}

TEST(TextOutputStream, AFullDeviceFailsTheWriteWithItsError) {
    // On Linux this device opens normally but fails each write with ENOSPC. It cannot be shortened
    // like a file, and the caller must still get the error of the write.
    TextOutputStream stream(QStringLiteral("/dev/full"), TextOutputStream::Mode::Append);
    ASSERT_TRUE(stream.IsOpen());
    EXPECT_EQ(stream.WriteLine(QStringLiteral("21.50C")), ENOSPC);
}

TEST_F(TextOutputStreamTest, WritesAfterCloseDoNothing) {
    TextOutputStream stream(path, TextOutputStream::Mode::Append);
    stream.Close();
    // 0 means that no error occurred, not that the line reached the file; IsOpen tells the
    // difference.
    EXPECT_EQ(stream.WriteLine(QStringLiteral("lost")), 0);
    stream.Flush();
    EXPECT_FALSE(stream.IsOpen());
    EXPECT_EQ(Contents(path), "earlier row\n");
}

TEST_F(TextOutputStreamTest, AnUnopenableFileGivesAClosedStreamThatTakesWrites) {
    // The parent directory does not exist, so opening fails.
    const QString missing = directory.filePath(QStringLiteral("missing/ZOLMLog.txt"));
    TextOutputStream stream(missing, TextOutputStream::Mode::Append);
    EXPECT_FALSE(stream.IsOpen());
    EXPECT_EQ(stream.WriteLine(QStringLiteral("lost")), 0);
    stream.Flush();
    stream.Close();
    EXPECT_FALSE(QFile::exists(missing));
    // Shows that the stream did not create the missing directory or leave any other file behind.
    EXPECT_EQ(QDir(directory.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("ZOLMLog.txt")});
    EXPECT_EQ(Contents(path), "earlier row\n");
}
