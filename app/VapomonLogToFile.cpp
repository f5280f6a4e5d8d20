// The data row of a good sample, and the writing of every row.
#include "Vapomon.h"

#include "DataLogRows.h"
#include "DateText.h"
#include "TextOutputStream.h"
#include "globals.h"

#include <QLabel>
#include <QLineEdit>
#include <cstring>

void Vapomon::LogToFile() {
    if (!LogDataToFile || LogFileOutputStream == nullptr || sampleExchangeResult > 0) {
        return;
    }
    // The row copies the screen: exactly the numbers and units shown.
    DataRowFields fields{FormatDateTime(LastSample, QLocale()),
                         ZOLMName->text(),
                         TempUI->text(),
                         TempUnit->text(),
                         RHUI->text(),
                         DewPtUI->text(),
                         DPUnit->text()};
    WriteToDataLog(BuildDataRow(fields, globals::gSkipLoggingUnits));
}

void Vapomon::WriteToDataLog(const QString &row) {
    // No stream, or one closed while sampling is stopped: a row dropped there
    // is no failure.
    if (LogFileOutputStream == nullptr || !LogFileOutputStream->IsOpen()) {
        return;
    }
    const int error = LogFileOutputStream->WriteLine(row);
    // Samples are at least 5 s apart: each row can go to the disk at once,
    // so a kill or a power cut loses none.
    LogFileOutputStream->Flush();
    if (error == 0) {
        dataLogFailureReported = false;
        return;
    }
    // A full disk fails every row from then on: one line says so, until rows
    // go in again.
    if (LogErrorsToSyslog && !dataLogFailureReported) {
        LogFileFailure(QStringLiteral("Vapomon could not write to the data log"), LogFileOutputStream->Path(),
                       QString::fromLocal8Bit(std::strerror(error)));
        dataLogFailureReported = true;
    }
}
