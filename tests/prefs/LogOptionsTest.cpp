#include "PrefsFixture.h"

#include "ControlPlaces.h"
#include "LogOptionsWindow.h"
#include "PreferencesAlerts.h"
#include "ReturnKeys.h"
#include "SaveFileDialog.h"
#include "Screenshot.h"

#include <QCheckBox>
#include <QDir>
#include <QTemporaryDir>
#include <deque>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

// The log options dialog as the Logging button runs it, driven by the
// objectNames of its controls, with the save-file dialog answered by a seam.
class LogOptionsTest : public PrefsTest {
  protected:
    void SetUp() override {
        PrefsTest::SetUp();
        SaveFileDialog::AnswerWith(&savePaths);
        window = OpenWindow();
        fileA = directory.filePath(QStringLiteral("A.txt"));
        fileB = directory.filePath(QStringLiteral("B.txt"));
    }

    void TearDown() override {
        SaveFileDialog::AnswerWith(nullptr);
        PrefsTest::TearDown();
    }

    // Presses Logging and, once the dialog is up, runs use on it.
    void RunDialog(const std::function<void(QDialog *)> &use) {
        bool used = false;
        QTimer::singleShot(0, [&] {
            auto *dialog = window->findChild<LogOptionsWindow *>();
            ASSERT_NE(dialog, nullptr);
            used = true;
            use(dialog);
        });
        QTest::mouseClick(window->Logging, Qt::LeftButton);
        EXPECT_TRUE(used);
        EXPECT_EQ(window->findChild<LogOptionsWindow *>(), nullptr) << "discarded after use";
    }

    template <typename Control> static Control *Find(QDialog *dialog, const char *name) {
        auto *control = dialog->findChild<Control *>(QString::fromLatin1(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    static void Click(QDialog *dialog, const char *name) {
        QTest::mouseClick(Find<QAbstractButton>(dialog, name), Qt::LeftButton);
    }

    // Data logging on with file A, which holds one row.
    void LogToA() {
        WriteText(fileA, "row 1\n");
        window->LogDataToFile = true;
        window->LogFileFolderItem = fileA;
        window->LogFileOutputStream = std::make_unique<TextOutputStream>(fileA, TextOutputStream::Mode::Append);
    }

    static void WriteText(const QString &path, const QByteArray &text) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }
    static QByteArray Text(const QString &path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
    }

    Vapomon *window = nullptr;
    QTemporaryDir directory;
    QString fileA;
    QString fileB;
    std::deque<QString> savePaths;
};

TEST_F(LogOptionsTest, OpensWithTheWindowsSwitchesAndFile) {
    LogToA();
    window->LogErrorsToDataFile = true;
    window->LogErrorsToSyslog = true;
    RunDialog([](QDialog *dialog) {
        EXPECT_TRUE(Find<QCheckBox>(dialog, "LogDataCheckBox")->isChecked());
        EXPECT_TRUE(Find<QCheckBox>(dialog, "LogErrorsCheckBox")->isChecked());
        EXPECT_TRUE(Find<QCheckBox>(dialog, "LogErrorsCheckBox")->isEnabled());
        EXPECT_TRUE(Find<QCheckBox>(dialog, "LogErrorsToSyslogCheckBox")->isChecked());
        EXPECT_TRUE(Find<QPushButton>(dialog, "ChooseFile")->isEnabled());
        EXPECT_EQ(Find<QLabel>(dialog, "LogFilePath")->text(), QStringLiteral("A.txt"));
        EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
        EXPECT_TRUE(dialog->windowTitle().isEmpty());
        Click(dialog, "Cancel");
    });
}

// OK without a change, or with the file in use under another spelling,
// keeps its rows; the next rows follow them.
TEST_F(LogOptionsTest, TheFileInUseKeepsItsRows) {
    ASSERT_TRUE(QDir(directory.path()).mkdir(QStringLiteral("sub")));
    ASSERT_TRUE(QFile::link(fileA, directory.filePath(QStringLiteral("link-to-A.txt"))));
    const QString spellings[] = {
        QString(),
        directory.filePath(QStringLiteral("sub/../A.txt")),
        directory.filePath(QStringLiteral("link-to-A.txt")),
    };
    for (const QString &spelling : spellings) {
        SCOPED_TRACE(spelling.toStdString());
        LogToA();
        if (!spelling.isEmpty()) {
            savePaths = {spelling};
        }
        RunDialog([&](QDialog *dialog) {
            if (!spelling.isEmpty()) {
                Click(dialog, "ChooseFile");
            }
            Click(dialog, "OK");
        });
        ASSERT_NE(window->LogFileOutputStream, nullptr);
        EXPECT_TRUE(window->LogDataToFile);
        window->WriteToDataLog(QStringLiteral("row 2"));
        EXPECT_EQ(Text(fileA), QByteArray("row 1\nrow 2\n"));
    }
}

// A new file starts empty, replacing what was there; the old one stays.
TEST_F(LogOptionsTest, ANewFileStartsEmptyAndTheOldOneStays) {
    LogToA();
    WriteText(fileB, "old rows of B\n");
    savePaths = {fileB};
    RunDialog([](QDialog *dialog) {
        Click(dialog, "ChooseFile");
        EXPECT_EQ(Find<QLabel>(dialog, "LogFilePath")->text(), QStringLiteral("B.txt"));
        Find<QCheckBox>(dialog, "LogErrorsCheckBox")->setChecked(true);
        Click(dialog, "OK");
    });
    EXPECT_EQ(window->LogFileFolderItem, fileB);
    EXPECT_TRUE(window->LogErrorsToDataFile);
    EXPECT_EQ(Text(fileB), QByteArray());
    EXPECT_EQ(Text(fileA), QByteArray("row 1\n"));
    window->WriteToDataLog(QStringLiteral("first of B"));
    EXPECT_EQ(Text(fileB), QByteArray("first of B\n"));
}

TEST_F(LogOptionsTest, CancelChangesNothing) {
    LogToA();
    window->LogErrorsToSyslog = false;
    savePaths = {fileB};
    RunDialog([](QDialog *dialog) {
        Click(dialog, "ChooseFile");
        Find<QCheckBox>(dialog, "LogErrorsToSyslogCheckBox")->setChecked(true);
        Click(dialog, "Cancel");
    });
    EXPECT_FALSE(QFile::exists(fileB));
    EXPECT_EQ(window->LogFileFolderItem, fileA);
    EXPECT_TRUE(window->LogDataToFile);
    EXPECT_FALSE(window->LogErrorsToSyslog);
    EXPECT_TRUE(window->LogFileOutputStream->IsOpen());
}

// A cancelled save dialog drops the file: both boxes go off, and OK turns
// logging off without touching the file on disk. The system-log box is
// taken over either way.
TEST_F(LogOptionsTest, ACancelledSaveDialogTurnsLoggingOff) {
    LogToA();
    window->LogErrorsToDataFile = true;
    savePaths = {QString()};
    RunDialog([](QDialog *dialog) {
        Click(dialog, "ChooseFile");
        EXPECT_TRUE(Find<QLabel>(dialog, "LogFilePath")->text().isEmpty());
        EXPECT_FALSE(Find<QCheckBox>(dialog, "LogDataCheckBox")->isChecked());
        EXPECT_FALSE(Find<QCheckBox>(dialog, "LogErrorsCheckBox")->isChecked());
        EXPECT_FALSE(Find<QPushButton>(dialog, "ChooseFile")->isEnabled());
        EXPECT_FALSE(Find<QCheckBox>(dialog, "LogErrorsCheckBox")->isEnabled());
        Find<QCheckBox>(dialog, "LogErrorsToSyslogCheckBox")->setChecked(true);
        Click(dialog, "OK");
    });
    EXPECT_FALSE(window->LogDataToFile);
    EXPECT_FALSE(window->LogErrorsToDataFile);
    EXPECT_TRUE(window->LogFileFolderItem.isEmpty());
    EXPECT_EQ(window->LogFileOutputStream, nullptr);
    EXPECT_TRUE(window->LogErrorsToSyslog);
    EXPECT_EQ(Text(fileA), QByteArray("row 1\n"));
}

// Logging on without a file chosen is logging off; unticking the box by
// hand disables what needs a file and unticks the error box.
TEST_F(LogOptionsTest, TheDataBoxRulesTheFileControls) {
    window->LogErrorsToDataFile = true;
    RunDialog([](QDialog *dialog) {
        auto *logData = Find<QCheckBox>(dialog, "LogDataCheckBox");
        auto *logErrors = Find<QCheckBox>(dialog, "LogErrorsCheckBox");
        EXPECT_FALSE(Find<QPushButton>(dialog, "ChooseFile")->isEnabled());
        QTest::mouseClick(logData, Qt::LeftButton, {}, QPoint(5, 10));
        EXPECT_TRUE(Find<QPushButton>(dialog, "ChooseFile")->isEnabled());
        EXPECT_TRUE(logErrors->isEnabled());
        logErrors->setChecked(true);
        QTest::mouseClick(logData, Qt::LeftButton, {}, QPoint(5, 10));
        EXPECT_FALSE(logErrors->isChecked());
        EXPECT_FALSE(logErrors->isEnabled());
        QTest::mouseClick(logData, Qt::LeftButton, {}, QPoint(5, 10));
        EXPECT_FALSE(logErrors->isChecked());
        Click(dialog, "OK");
    });
    EXPECT_FALSE(window->LogDataToFile);
    EXPECT_FALSE(window->LogErrorsToDataFile);
}

// A file that cannot be made says so and leaves logging off, instead of
// looking like success.
TEST_F(LogOptionsTest, AFileThatCannotBeOpenedTurnsLoggingOff) {
    LogToA();
    savePaths = {QStringLiteral("/nonexistent-folder/ZOLMLog.txt")};
    RunDialog([](QDialog *dialog) {
        Click(dialog, "ChooseFile");
        Click(dialog, "OK");
    });
    EXPECT_EQ(AlertMessages(), std::vector<QString>{QString::fromUtf8(kLogFileNotWritableAlert)});
    EXPECT_FALSE(window->LogDataToFile);
    EXPECT_FALSE(window->LogErrorsToDataFile);
    EXPECT_TRUE(window->LogFileFolderItem.isEmpty());
    EXPECT_EQ(window->LogFileOutputStream, nullptr);
    EXPECT_EQ(Text(fileA), QByteArray("row 1\n"));
}

// As in any Qt dialog: Return and keypad Enter press the focused button, and
// OK from a check box.
TEST_F(LogOptionsTest, ReturnPressesTheFocusedButtonElseOK) {
    const ReturnCase cases[] = {
        {"OK", "OK"},
        {"Cancel", "Cancel"},
        {"ChooseFile", "ChooseFile"},
        {"LogErrorsToSyslogCheckBox", "OK"},
    };
    LogToA();
    ExpectReturnPresses<LogOptionsWindow>(
        cases,
        [this](const std::function<void(LogOptionsWindow *)> &act) {
            savePaths = {fileB};
            RunDialog([&act](QDialog *dialog) { act(static_cast<LogOptionsWindow *>(dialog)); });
        },
        [this](LogOptionsWindow *) { return savePaths.empty() ? "ChooseFile" : "none"; });
}

// A FIFO or a device picked in the save dialog is refused like a file that
// cannot be made, without the open waiting for a reader.
TEST_F(LogOptionsTest, AFifoOrADeviceIsNoLogFile) {
    const QString fifo = directory.filePath(QStringLiteral("fifo"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    struct Case {
        const char *what;
        QString path;
        bool withReader;
    };
    const Case cases[] = {
        {"a FIFO nobody reads", fifo, false},
        {"a FIFO with a reader", fifo, true},
        {"a device", QStringLiteral("/dev/null"), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        alerts.clear();
        LogToA();
        const int reader = c.withReader ? open(QFile::encodeName(c.path).constData(), O_RDONLY | O_NONBLOCK) : -1;
        savePaths = {c.path};
        RunDialog([](QDialog *dialog) {
            Click(dialog, "ChooseFile");
            Click(dialog, "OK");
        });
        if (reader >= 0) {
            close(reader);
        }
        EXPECT_EQ(AlertMessages(), std::vector<QString>{QString::fromUtf8(kLogFileNotWritableAlert)});
        EXPECT_FALSE(window->LogDataToFile);
        EXPECT_EQ(window->LogFileOutputStream, nullptr);
        EXPECT_EQ(Text(fileA), QByteArray("row 1\n"));
    }
}

// The form: every control by name, at its place, with its text, and a
// picture of it for a person to look at.
TEST_F(LogOptionsTest, TheFormIsAsDrawn) {
    const ControlPlace places[] = {
        {"LogDataCheckBox", {38, 34, 155, 20}, "Log Data to File"},
        {"ChooseFile", {38, 66, 104, 20}, "Choose File..."},
        {"LogFilePath", {22, 98, 267, 20}, "A.txt"},
        {"LogErrorsCheckBox", {38, 177, 155, 20}, "Log Errors in Data File"},
        {"LogErrorsToSyslogCheckBox", {38, 205, 155, 20}, "Log Errors to SysLog"},
        {"GroupBox1", {8, 6, 289, 131}, "Data Logging"},
        {"GroupBox2", {8, 145, 289, 100}, "Error Logging"},
        {"OK", {228, 262, 69, 20}, "OK"},
        {"Cancel", {148, 262, 69, 20}, "Cancel"},
    };
    LogToA();
    RunDialog([&](QDialog *dialog) {
        EXPECT_EQ(dialog->size(), QSize(306, 306));
        ExpectControlsAtTheirPlaces(dialog, places, 12);
        EXPECT_TRUE(Find<QPushButton>(dialog, "OK")->isDefault());
        Screenshot::Save(dialog, QStringLiteral("log-options.png"));
        Find<QCheckBox>(dialog, "LogErrorsToSyslogCheckBox")->setChecked(true);
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    EXPECT_FALSE(window->LogErrorsToSyslog) << "Escape cancels";
}
