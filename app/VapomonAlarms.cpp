// The alarm tests after every sampling attempt, and what a fired alarm does.
#include "Vapomon.h"

#include "AlarmEmail.h"
#include "AlarmEvaluation.h"
#include "DateText.h"
#include "DockTile.h"
#include "FileTypes.h"
#include "Pictures.h"
#include "globals.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace {

const QPixmap &AlarmPicture(AlarmKind kind) {
    switch (kind) {
    case AlarmKind::Low:
        return alarmiconlow();
    case AlarmKind::High:
        return alarmiconhigh();
    case AlarmKind::Deviation:
        break;
    }
    return alarmicon();
}

} // namespace

void Vapomon::HandleAlarms() {
    DockTile::ResetIcon();
    AlarmActive = false;
    // The actions change no reading and no limit, so testing all nine first
    // fires the same alarms as testing each before the next one's steps.
    for (const Alarm &alarm : EvaluateAlarms(AlarmTestInputs())) {
        if (AlarmAsErrorEnabled) {
            LastSampleStatusResult = alarm.statusCode;
            SampleErrorCount++;
        }
        if (AlarmChangeIconEnabled) {
            DockTile::DrawPicture(AlarmPicture(alarm.kind));
        }
        if (AlarmEmailEnabled) {
            SendAlarmEmail(alarm.number);
        }
        if (AlarmLaunchExternalEnabled) {
            LaunchAlarmProgram();
        }
        AlarmActive = true;
    }
    DockTile::UpdateNow();
    globals::gSendMail();
}

AlarmLimits Vapomon::AlarmLimitsHeld() const {
    return {TempAlarmLowLimit, TempAlarmHiLimit, TempAlarmDevLimit, RHAlarmLowLimit, RHAlarmHiLimit,
            RHAlarmDevLimit,   DPAlarmLowLimit,  DPAlarmHiLimit,    DPAlarmDevLimit};
}

AlarmInputs Vapomon::AlarmTestInputs() const {
    return {AlarmTempEnabled, AlarmRHEnabled, AlarmDPEnabled, AlarmLimitsHeld(), TempC, RH,
            DewPtC,           LastTempC,      LastRH,         LastDewPtC};
}

void Vapomon::SendAlarmEmail(int alarmNumber) {
    const AlarmEmailValues values{AlarmEmailAddress,
                                  AlarmEmailSubject,
                                  Unit,
                                  SensorName,
                                  FormatDateTime(LastSample, QLocale()),
                                  TempC,
                                  TempF,
                                  RH,
                                  DewPtC,
                                  DewPtF,
                                  LastTempC,
                                  LastTempF,
                                  LastRH,
                                  LastDewPtC,
                                  LastDewPtF,
                                  AlarmLimitsHeld()};
    globals::gQueueEmailMessage(BuildAlarmEmail(alarmNumber, values, QLocale()));
}

void Vapomon::LaunchAlarmProgram() {
    // Checked now, not when it was chosen: the file may have gone or changed
    // since. Only a program itself, never a shell, and no arguments.
    const QString &program = AlarmProgramFolderItem;
    if (!QFileInfo(program).isAbsolute() || !FileTypes::IsSpecialApplication(program)) {
        return;
    }
    // What becomes of the launch is not looked at, as nothing is reported.
    QProcess::startDetached(program, {}, QDir::homePath());
}
