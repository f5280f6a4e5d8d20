// The application object's side of the last-chance path.
#include "App.h"

#include "DateText.h"
#include "ExceptionReport.h"
#include "LastChance.h"
#include "SystemLog.h"
#include "TextOutputStream.h"
#include "UnhandledException.h"
#include "Vapomon.h"

bool App::notify(QObject *receiver, QEvent *event) {
    bool handled = false;
    try {
        handled = QApplication::notify(receiver, event);
    } catch (...) {
        LastChance::End(std::current_exception());
    }
    // The switch changes only in the main thread's handlers: after each, the
    // copy for the other threads follows it.
    NoteSystemLogSwitch();
    return handled;
}

void App::NoteSystemLogSwitch() {
    const Vapomon *window = Vapomon::Existing();
    LastChance::NoteSystemLogSwitch(window != nullptr && window->LogErrorsToSyslog);
}

bool App::Event_UnhandledException(const UnhandledException &exception) {
    Vapomon *window = Vapomon::Existing();
    if (window == nullptr) {
        return false;
    }
    TextOutputStream *stream = window->LogFileOutputStream.get();
    const bool streamOpen = stream != nullptr && stream->IsOpen();
    if (streamOpen) {
        stream->Flush();
    }
    // Failures of the stream leave nothing else to do: they are not examined.
    if (window->LogErrorsToDataFile && streamOpen) {
        stream->WriteLine(
            BuildExceptionRow(FormatDateTime(QDateTime::currentDateTime(), QLocale()), exception.Message));
        stream->Flush();
    }
    if (window->LogErrorsToSyslog) {
        WriteSystemLog(kSystemLogError, BuildExceptionLogLine(exception.Message, exception.ErrorNumber));
    }
    return false;
}
