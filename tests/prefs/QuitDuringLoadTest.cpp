#include "PrefsFixture.h"
#include "QuitWays.h"
#include "Watchdog.h"

#include <QCheckBox>
#include <QSignalSpy>
#include <csignal>

// A quit while the preferences are being read (here during the first of two
// alerts, on screen) would save half of them over the good file: the alert
// goes, the file stays as it was, no second alert comes and the run ends.
TEST_F(PrefsTest, AQuitDuringAReaderAlertLeavesTheFileAsItWas) {
    QApplication::setQuitOnLastWindowClosed(true);
    app()->QuitOnSignals();
    AlertWindow::AnswerWithOK(nullptr);
    const QByteArray stored = PrefsFile(
        QStringLiteral("AutoStart=\"true\" SMTPServer=\"smtp.example.com\""),
        QStringLiteral("SensorName=\"Cellar\" SamplingInterval=\"9\" LogDataToFile=\"true\" LogFileFolderItem=\"%1\" "
                       "AlarmLaunchExternalEnabled=\"true\" AlarmProgramFolderItem=\"%1\"")
            .arg(Reference(QStringLiteral("/nonexistent-folder/gone"))));
    for (const QuitWay &quit : kQuitWays) {
        SCOPED_TRACE(quit.name);
        app()->Event_Open();
        WriteFile(stored);
        int alertsSeen = 0;
        QPointer<QWidget> lastAlert;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto *alert = qobject_cast<AlertWindow *>(QApplication::activeModalWidget());
            if (alert != nullptr && alert != lastAlert) {
                lastAlert = alert;
                if (++alertsSeen == 1) {
                    quit.quit();
                }
            }
        });
        poll.start(20);
        QSignalSpy aboutToQuit(qApp, &QCoreApplication::aboutToQuit);

        Watchdog watchdog;
        EXPECT_EQ(app()->RunMainWindow(), 0);
        EXPECT_FALSE(watchdog.fired) << "the quit was lost";
        EXPECT_EQ(alertsSeen, 1);
        EXPECT_EQ(Vapomon::Existing(), nullptr) << "released at the end of the run";
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_EQ(FileBytes(), stored);
    }
    QApplication::setQuitOnLastWindowClosed(false);
    globals::gStartSamplingOnStartup = false;
}

// A SIGTERM while a dialog is open cancels it: the run ends in order and
// saves the settings as they were, not the dialog's half-made entries.
TEST_F(PrefsTest, ASigtermWhileADialogIsOpenCancelsIt) {
    struct Dialog {
        const char *name;
        void (*open)(Vapomon *);
    };
    const Dialog dialogs[] = {
        {"log options", [](Vapomon *window) { window->Logging->click(); }},
        {"Preferences", [](Vapomon *window) { window->FilePreferences()->trigger(); }},
    };
    QApplication::setQuitOnLastWindowClosed(true);
    app()->QuitOnSignals();
    for (const Dialog &dialog : dialogs) {
        SCOPED_TRACE(dialog.name);
        app()->Event_Open();
        QTimer::singleShot(0, [&dialog] {
            QTimer::singleShot(100, [] {
                auto *open = qobject_cast<QDialog *>(QApplication::activeModalWidget());
                ASSERT_NE(open, nullptr);
                for (QLineEdit *field : open->findChildren<QLineEdit *>()) {
                    field->setText(QStringLiteral("half-typed"));
                }
                for (QAbstractButton *box : open->findChildren<QCheckBox *>()) {
                    box->setChecked(true);
                }
                raise(SIGTERM);
            });
            dialog.open(Vapomon::Existing());
        });

        Watchdog watchdog;
        EXPECT_EQ(app()->RunMainWindow(), 0);
        EXPECT_FALSE(watchdog.fired) << "the quit was lost";
        EXPECT_FALSE(globals::gStartSamplingOnStartup);
        EXPECT_TRUE(globals::gSMTPServer.isEmpty());
        EXPECT_FALSE(FileBytes().contains("half-typed"));
        EXPECT_TRUE(FileBytes().contains("AutoStart=\"false\""));
        EXPECT_TRUE(FileBytes().contains("LogErrorsToSyslog=\"false\""));
    }
    QApplication::setQuitOnLastWindowClosed(false);
}
