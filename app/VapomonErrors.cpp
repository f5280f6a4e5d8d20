// Reporting the status of the last sampling attempt.
#include "Vapomon.h"

#include "DataLogRows.h"
#include "DateText.h"
#include "FittedText.h"
#include "LineBreaks.h"
#include "SamplingErrorEmail.h"
#include "StatusCodes.h"
#include "SystemLog.h"
#include "TextColour.h"
#include "globals.h"

#include <QLabel>
#include <QLineEdit>

namespace {

// Turns the last status code into the status label, the error counter and, for an error code, log
// entries and mail as the options allow. HandleErrors reads LastSampleStatusResult and
// SampleErrorCount, so both must be up to date before the call. LogFileFailure is a separate route
// for file trouble and writes to the system log only.
const QColor kGreen(0, 155, 0);
const QColor kRed(255, 0, 0);

} // namespace

void Vapomon::HandleErrors() {
    const int32_t code = LastSampleStatusResult;
    const std::optional<StatusText> status = FindStatus(code);
    // A code without an entry leaves the earlier text in place, while the colour below still
    // follows the code.
    if (status) {
        SetFittedText(SampleStatus, QString::fromUtf8(status->shortText.data(), qsizetype(status->shortText.size())));
    }

    if (!IsErrorStatus(code)) {
        SetTextColour(SampleStatus, kGreen);
    } else {
        SetTextColour(SampleStatus, kRed);
        if (LogErrorsToSyslog && status) {
            WriteSystemLog(kSystemLogError,
                           QString::fromUtf8(status->longText.data(), qsizetype(status->longText.size())));
        }
        // The row copies the status label, which is why the label is set first.
        if (LogErrorsToDataFile && LogFileOutputStream != nullptr) {
            WriteToDataLog(BuildErrorRow(FormatDateTime(QDateTime::currentDateTime(), QLocale()), ZOLMName->text(),
                                         SampleStatus->text()));
        }
        if (AlarmErrEnabled && status) {
            globals::gQueueEmailMessage(BuildSamplingErrorEmail(
                AlarmEmailAddress, AlarmEmailSubject,
                QString::fromUtf8(status->longText.data(), qsizetype(status->longText.size()))));
        }
        globals::gSendMail();
    }

    SetFittedText(ErrorCount, QString::number(SampleErrorCount));
    SetTextColour(ErrorCount, SampleErrorCount >= 1 ? kRed : kGreen);
}

// Does not look at LogErrorsToSyslog itself: callers test it first.
void Vapomon::LogFileFailure(const QString &failure, const QString &path, const QString &reason) {
    WriteSystemLog(kSystemLogError,
                   WithLineBreaksBlanked(failure + QLatin1Char(' ') + path + QStringLiteral(": ") + reason));
}
