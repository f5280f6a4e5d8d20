#include "TextOutputStream.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray Contents(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

class TextOutputStreamTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(directory.isValid());
        path = directory.filePath(QStringLiteral("ZOLMLog.txt"));
        QFile earlier(path);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier row\n");
    }

    QTemporaryDir directory;
    QString path;
};

} // namespace

TEST_F(TextOutputStreamTest, AppendKeepsEarlierRowsAndEndsLinesInLineFeed) {
    TextOutputStream stream(path, TextOutputStream::Mode::Append);
    ASSERT_TRUE(stream.IsOpen());
    stream.WriteLine(QStringLiteral("21.50C\t45.3%"));
    stream.Flush();
    EXPECT_EQ(Contents(path), QByteArray("earlier row\n21.50C\t45.3%\n"));
}

TEST_F(TextOutputStreamTest, TruncateStartsTheFileAnew) {
    TextOutputStream stream(path, TextOutputStream::Mode::Truncate);
    stream.WriteLine(QStringLiteral("first"));
    stream.Close();
    EXPECT_EQ(Contents(path), QByteArray("first\n"));
}

TEST_F(TextOutputStreamTest, WritesAfterCloseDoNothing) {
    TextOutputStream stream(path, TextOutputStream::Mode::Append);
    stream.Close();
    stream.WriteLine(QStringLiteral("lost"));
    stream.Flush();
    EXPECT_FALSE(stream.IsOpen());
    EXPECT_EQ(Contents(path), QByteArray("earlier row\n"));
}

TEST_F(TextOutputStreamTest, AnUnopenableFileGivesAClosedStreamThatTakesWrites) {
    TextOutputStream stream(directory.filePath(QStringLiteral("missing/ZOLMLog.txt")), TextOutputStream::Mode::Append);
    EXPECT_FALSE(stream.IsOpen());
    stream.WriteLine(QStringLiteral("lost"));
    stream.Flush();
}
