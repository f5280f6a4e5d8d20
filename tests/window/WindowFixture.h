#pragma once

#include "AlertWindow.h"
#include "App.h"
#include "EmulatorProcess.h"
#include "SamplingTimer.h"
#include "SensorDirectory.h"
#include "TextOutputStream.h"
#include "Vapomon.h"
#include "globals.h"

#include <QApplication>
#include <QComboBox>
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

// Presses OK on every alert as soon as it shows, remembering its message.
class AlertAnswerer {
  public:
    AlertAnswerer() {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this] { AnswerShownAlerts(); });
        timer_.start();
    }

    const std::vector<QString> &Messages() const { return messages_; }

  private:
    void AnswerShownAlerts() {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *alert = qobject_cast<AlertWindow *>(widget);
            if (alert != nullptr && alert->isVisible()) {
                messages_.push_back(alert->AlertMessage->text());
                QTest::mouseClick(alert->OK, Qt::LeftButton);
            }
        }
    }

    QTimer timer_;
    std::vector<QString> messages_;
};

// A fresh main window for each test, opened as at start, with a directory
// for emulated sensors and an answerer for its alerts.
class WindowTest : public testing::Test {
  protected:
    void SetUp() override {
        static_cast<App *>(qApp)->Event_Open();
        // Closing a test's window must not end the whole test program.
        QApplication::setQuitOnLastWindowClosed(false);
        window = Vapomon::Shared();
    }

    void TearDown() override { static_cast<App *>(qApp)->ReleaseAll(); }

    void Plug(const std::vector<std::string> &options = {}) {
        sensor = std::make_unique<EmulatorProcess>(sensors.socket("sensor0"), options);
    }

    void Press(QAbstractButton *button) { QTest::mouseClick(button, Qt::LeftButton); }

    // Runs the event loop until the callback has run or the time is up.
    static bool RunUntil(const std::function<bool()> &done, int timeoutMs = 5000) {
        return QTest::qWaitFor(done, timeoutMs);
    }

    bool IsRed(QLabel *label) const { return label->palette().color(QPalette::WindowText) == QColor(255, 0, 0); }
    bool IsGreen(QLabel *label) const { return label->palette().color(QPalette::WindowText) == QColor(0, 155, 0); }

    SensorDirectory sensors;
    std::unique_ptr<EmulatorProcess> sensor;
    AlertAnswerer alerts;
    Vapomon *window = nullptr;
};
