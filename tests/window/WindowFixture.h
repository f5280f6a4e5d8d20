#pragma once

#include "AlertWindow.h"
#include "App.h"
#include "EmulatorProcess.h"
#include "PreferencesFile.h"
#include "SMTPQueue.h"
#include "SamplingTimer.h"
#include "SensorDirectory.h"
#include "TextOutputStream.h"
#include "Vapomon.h"
#include "globals.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

// The program's open step with its alerts answered OK at once, noted in
// alerts; the base of the tests that make a main window.
class OpenedAppTest : public testing::Test {
  protected:
    void SetUp() override {
        // Each test starts as a first run: no preferences left by the one before.
        QFile::remove(PreferencesFilePath());
        AlertWindow::AnswerWithOK(&alerts);
        app()->Event_Open();
        // Closing a test's window must not end the whole test program.
        QApplication::setQuitOnLastWindowClosed(false);
    }

    void TearDown() override {
        app()->ReleaseAll();
        AlertWindow::AnswerWithOK(nullptr);
    }

    static App *app() { return static_cast<App *>(qApp); }

    std::vector<QString> AlertMessages() const {
        std::vector<QString> messages;
        for (const AlertWindow::Answered &alert : alerts) {
            messages.push_back(alert.message);
        }
        return messages;
    }

    void Plug(const std::vector<std::string> &options = {}) {
        sensor = std::make_unique<EmulatorProcess>(sensors.socket("sensor0"), options);
    }

    std::vector<AlertWindow::Answered> alerts;
    SensorDirectory sensors;
    std::unique_ptr<EmulatorProcess> sensor;
};

// A fresh main window for each test, opened as at start, with a directory
// for emulated sensors.
class WindowTest : public OpenedAppTest {
  protected:
    void SetUp() override {
        OpenedAppTest::SetUp();
        window = Vapomon::Shared();
    }

    void Press(QAbstractButton *button) { QTest::mouseClick(button, Qt::LeftButton); }

    // The mail settings of the Preferences, complete, for a test server on
    // loopback at port.
    static void UseMailServer(quint16 port) {
        globals::gSMTPServer = QStringLiteral("127.0.0.1");
        globals::gMailSenderAddress = QStringLiteral("vapomon@example.org");
        SmtpSettings settings = globals::gSMTPQueue->Settings();
        settings.port = port;
        globals::gSMTPQueue->SetSettings(settings);
        globals::gApplyMailReadinessRule();
    }

    // Runs the event loop until the callback has run or the time is up.
    static bool RunUntil(const std::function<bool()> &done, int timeoutMs = 5000) {
        return QTest::qWaitFor(done, timeoutMs);
    }

    bool IsRed(QLabel *label) const { return label->palette().color(QPalette::WindowText) == QColor(255, 0, 0); }
    bool IsGreen(QLabel *label) const { return label->palette().color(QPalette::WindowText) == QColor(0, 155, 0); }

    Vapomon *window = nullptr;
};
