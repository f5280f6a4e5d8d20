// Saving the preferences on a disk that is full: a real tmpfs of a few pages
// over the configuration folder, with a real system-log socket.
#include "PrefsFixture.h"
#include "SmallDisk.h"
#include "SystemLogCapture.h"

#include <QDir>
#include <optional>

namespace {

class SaveFullDiskTest : public PrefsTest {
  protected:
    void SetUp() override {
        folder = QFileInfo(PreferencesFilePath()).path();
        ASSERT_TRUE(QDir().mkpath(folder));
        disk.emplace(QFile::encodeName(folder).toStdString(), 32);
        if (!disk->unavailableReason().empty()) {
            GTEST_SKIP() << disk->unavailableReason();
        }
        filler = folder + QStringLiteral("/filler");
        PrefsTest::SetUp();
    }

    void TearDown() override {
        if (disk && disk->unavailableReason().empty()) {
            PrefsTest::TearDown();
        }
        disk.reset();
    }

    QStringList FolderEntries() const { return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

    QString FailureLine() const {
        return QStringLiteral(" Vapomon: Vapomon could not save its preferences ") + PreferencesFilePath() +
               QStringLiteral(": No space left on device");
    }

    QString folder;
    QString filler;
    std::optional<SmallDisk> disk;
};

} // namespace

// A file small enough for Qt's write buffer fails only at the flush; a large
// one fails in the write itself, at once or after part of it went in.
TEST_F(SaveFullDiskTest, TheEarlierFileStaysAsItWasAndTheSystemLogSaysWhy) {
    struct Case {
        const char *name;
        int addresses; // how long the alarm address list makes the file
        bool halfFits;
        bool errorsToSystemLog;
    };
    const Case cases[] = {
        {"a small file on a full disk, errors not to the system log", 1, false, false},
        {"a small file on a full disk", 1, false, true},
        {"a large file on a full disk", 2000, false, true},
        {"room for half of a large file", 2000, true, true},
    };
    SystemLogCapture log;
    int failuresToLog = 0;
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        Vapomon *window = OpenWindow();
        window->AlarmEmailAddress = QStringList(test.addresses, QStringLiteral("cellar@example.org")).join(u',');
        CloseAndStartAgain();
        const QByteArray earlier = FileBytes();
        ASSERT_TRUE(earlier.contains("cellar@example.org"));

        window = OpenWindow();
        window->ZOLMName->setText(QStringLiteral("Renamed"));
        window->LogErrorsToSyslog = test.errorsToSystemLog;
        ASSERT_TRUE(disk->fillAllBut(QFile::encodeName(filler).toStdString(), test.halfFits ? earlier.size() / 2 : 0));
        CloseAndStartAgain();

        EXPECT_TRUE(FileBytes() == earlier) << "now " << FileBytes().size() << " bytes, before " << earlier.size();
        EXPECT_EQ(FolderEntries(), QStringList({QStringLiteral("VapomonPrefs"), QStringLiteral("filler")}))
            << "no temporary file is left to fill the disk";
        failuresToLog += test.errorsToSystemLog ? 1 : 0;
        ASSERT_TRUE(QFile::remove(filler));
    }
    for (int failure = 0; failure < failuresToLog; ++failure) {
        const std::optional<std::string> line = log.nextLine(std::chrono::seconds(5));
        ASSERT_TRUE(line);
        EXPECT_TRUE(line->ends_with(FailureLine().toStdString())) << *line;
    }
    EXPECT_FALSE(log.nextLine(std::chrono::milliseconds(200))) << "a line for the case without the switch";
}
