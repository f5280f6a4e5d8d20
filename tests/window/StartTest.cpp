// Starting again after sampling stopped: the data log reopens in time for
// the start's own report.
#include "WindowFixture.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// How the first run of sampling ends before the second start: by the sensor's removal or by a
// press of Stop.
struct StopCase {
    const char *name;
    bool byUnplugging;
};

void PrintTo(const StopCase &c, std::ostream *out) {
    *out << c.name;
}

// The complete lines of the file, or none if it cannot be opened. "a\nb\n" splits into "a", "b"
// and an empty piece, which is dropped; an empty file gives just that empty piece and so no rows.
QList<QByteArray> Rows(const QString &path) {
    QFile log(path);
    if (!log.open(QIODevice::ReadOnly)) {
        return {};
    }
    QList<QByteArray> rows = log.readAll().split('\n');
    rows.removeLast(); // after the last line end
    return rows;
}

} // namespace

class StartingAgain : public WindowTest, public testing::WithParamInterface<StopCase> {};

// A failed open writes its error row to the file that the stop closed.
TEST_P(StartingAgain, AFailedStartWritesItsErrorRow) {
    QTemporaryDir directory;
    const QString path = directory.filePath(QStringLiteral("ZOLMLog.txt"));
    window->LogDataToFile = window->LogErrorsToDataFile = true;
    window->LogFileOutputStream = std::make_unique<TextOutputStream>(path, TextOutputStream::Mode::Append);
    Plug();
    Press(window->StartStop);
    if (GetParam().byUnplugging) {
        sensor->unplug();
        ASSERT_TRUE(RunUntil([this] { return !AlertMessages().empty(); }));
        sensor->waitForExit();
    } else {
        Press(window->StartStop);
    }
    // After a plain stop the emulator still runs; it has to go so that the next open finds no
    // sensor.
    sensor.reset();
    ASSERT_EQ(window->StartStop->text(), QStringLiteral("Start"));
    // Counted after the stop, so that rows written by the first sample or by the removal do not
    // matter.
    const qsizetype rowsBefore = Rows(path).size();

    Press(window->StartStop);
    ASSERT_EQ(window->LastSampleStatusResult, ZOLM_ERROR_ZOLMNOTFOUND);
    const QList<QByteArray> rows = Rows(path);
    ASSERT_EQ(rows.size(), rowsBefore + 1);
    // The status text is the last column of a row, after a tab.
    EXPECT_TRUE(rows.last().endsWith("\tZOLM device not found")) << rows.last().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Sampling, StartingAgain,
                         testing::Values(StopCase{"AfterAStop", false}, StopCase{"AfterAnUnplug", true}),
                         [](const testing::TestParamInfo<StopCase> &info) { return info.param.name; });
