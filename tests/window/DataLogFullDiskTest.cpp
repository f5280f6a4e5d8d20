// The data log on a disk that fills up: a real tmpfs of two pages, mounted
// in the test's own mount namespace (the cases run under
// add_system_log_tests), with a real system-log socket.
#include "SmallDisk.h"
#include "SystemLogCapture.h"
#include "WindowFixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <optional>

namespace {

const long kPage = SmallDisk::pageSize();

class DataLogFullDiskTest : public WindowTest {
  protected:
    void SetUp() override {
        ASSERT_TRUE(directory.isValid());
        disk.emplace(QFile::encodeName(directory.path()).toStdString(), 2);
        if (!disk->unavailableReason().empty()) {
            GTEST_SKIP() << disk->unavailableReason();
        }
        WindowTest::SetUp();
        path = directory.filePath(QStringLiteral("ZOLMLog.txt"));
        filler = directory.filePath(QStringLiteral("filler"));
        // The log gets the other page, whose end falls inside a row.
        WriteFiller(kPage);
        window->LogFileFolderItem = path;
        window->LogFileOutputStream = std::make_unique<TextOutputStream>(path, TextOutputStream::Mode::Append);
    }

    void TearDown() override {
        if (disk && disk->unavailableReason().empty()) {
            WindowTest::TearDown();
        }
        disk.reset();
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
    std::optional<SmallDisk> disk;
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
