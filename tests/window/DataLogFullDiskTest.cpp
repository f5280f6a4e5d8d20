// The data log on a disk that fills up: a real tmpfs of two pages, mounted
// in the test's own mount namespace (the cases run under
// add_system_log_tests), with a real system-log socket.
#include "SystemLogCapture.h"
#include "WindowFixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <unistd.h>

namespace {

const long kPage = sysconf(_SC_PAGESIZE);

class DataLogFullDiskTest : public WindowTest {
  protected:
    void SetUp() override {
        // Mounting needs what the capture needs: root, in a namespace of our own.
        if (std::string reason = SystemLogCapture::unavailableReason(); !reason.empty()) {
            GTEST_SKIP() << reason;
        }
        ASSERT_TRUE(directory.isValid());
        const std::string size = "size=" + std::to_string(2 * kPage);
        if (mount("tmpfs", QFile::encodeName(directory.path()).constData(), "tmpfs", 0, size.c_str()) != 0) {
            GTEST_SKIP() << "cannot mount a tmpfs: " << std::strerror(errno);
        }
        mounted = true;
        WindowTest::SetUp();
        path = directory.filePath(QStringLiteral("ZOLMLog.txt"));
        filler = directory.filePath(QStringLiteral("filler"));
        // The log gets the other page, whose end falls inside a row.
        WriteFiller(kPage);
        window->LogFileFolderItem = path;
        window->LogFileOutputStream = std::make_unique<TextOutputStream>(path, TextOutputStream::Mode::Append);
    }

    void TearDown() override {
        if (mounted) {
            WindowTest::TearDown();
            umount2(QFile::encodeName(directory.path()).constData(), MNT_DETACH);
        }
    }

    void WriteFiller(qint64 bytes) {
        QFile file(filler);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(QByteArray(bytes, 'x')), bytes);
    }

    QByteArray Contents() const {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Copies of row, as from earlier runs, until the page has room for two
    // more and part of a third: samples then fill it soon.
    void FillPageWithEarlierRows(const QByteArray &row) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::Append));
        for (qint64 size = file.size(); size + row.size() * 7 / 2 <= kPage; size += row.size()) {
            ASSERT_EQ(file.write(row), row.size());
        }
    }

    // Every line of the log, each of which must be a whole data row.
    QStringList WholeRows() {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray contents = file.readAll();
        EXPECT_TRUE(contents.endsWith('\n')) << contents.right(40).toStdString();
        QStringList rows = QString::fromUtf8(contents).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (const QString &row : rows) {
            EXPECT_EQ(row.split(QLatin1Char('\t')).size(), 5) << row.toStdString();
            EXPECT_TRUE(row.endsWith(QLatin1Char('C'))) << row.toStdString();
        }
        return rows;
    }

    QString FailureLine() const {
        return QStringLiteral(" Vapomon: Vapomon could not write to the data log ") + path +
               QStringLiteral(": No space left on device");
    }

    QTemporaryDir directory;
    bool mounted = false;
    QString path;
    QString filler;
};

} // namespace

TEST_F(DataLogFullDiskTest, RowsStayWholeTheFailureIsSaidOnceAndTheNextStartGoesOn) {
    SystemLogCapture log;
    window->LogDataToFile = true;
    window->LogErrorsToSyslog = true;
    window->ZOLMName->setText(QStringLiteral("Cellar"));
    Plug();
    Press(window->StartStop);
    const QByteArray row = Contents();
    ASSERT_TRUE(row.endsWith('\n'));
    // Rows of one length from the start of the page: one is cut at its end
    // unless the length divides the page.
    ASSERT_NE(kPage % row.size(), 0) << row.toStdString();
    FillPageWithEarlierRows(row);
    for (int sample = 0; sample < 8; sample++) {
        window->SamplingTimer_Action();
    }

    const qsizetype fitted = WholeRows().size();
    // Every row that fitted went in.
    EXPECT_GT(Contents().size(), kPage - row.size());
    std::optional<std::string> line = log.nextLine(std::chrono::seconds(5));
    ASSERT_TRUE(line);
    EXPECT_TRUE(line->ends_with(FailureLine().toStdString())) << *line;
    EXPECT_FALSE(log.nextLine(std::chrono::milliseconds(200)));

    // Stopped while full; with room again, the next start's rows follow on
    // lines of their own.
    Press(window->StartStop);
    QFile::remove(filler);
    Press(window->StartStop);
    window->SamplingTimer_Action();
    EXPECT_EQ(WholeRows().size(), fitted + 2);
    EXPECT_FALSE(log.nextLine(std::chrono::milliseconds(200)));
}
