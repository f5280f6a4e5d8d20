// The data row of a good sample.
#include "Vapomon.h"

#include "DataLogRows.h"
#include "DateText.h"
#include "TextOutputStream.h"
#include "globals.h"

#include <QLabel>
#include <QLineEdit>

void Vapomon::LogToFile() {
    if (!LogDataToFile || LogFileOutputStream == nullptr || LastSampleStatusResult > 0) {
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
    LogFileOutputStream->WriteLine(BuildDataRow(fields, globals::gSkipLoggingUnits));
    // Samples are at least 5 s apart: each row can go to the disk at once,
    // so a kill or a power cut loses none.
    LogFileOutputStream->Flush();
}
