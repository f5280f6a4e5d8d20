#pragma once

#include "EmailMessage.h"
#include "zolm.h"

#include <QString>
#include <memory>

class MailSenderThread;
class MailSenderTimer;
class SMTPQueue;

// The application-wide settings and objects. App::Event_Open gives them their
// start values; the preferences and their dialog change the settings later.
namespace globals {

// The driver's connection record, allocated once at start.
extern std::unique_ptr<ZOLMHandle> gZOLMHandle;

extern bool gStartSamplingOnStartup;
extern bool gSkipLoggingUnits;
extern QString gDylibVersionString;

// Mail server settings.
extern bool gSMTPNeedAuth;
extern QString gSMTPServer;
extern QString gMailSenderAddress;
extern QString gSMTPServerUsername;
extern QString gSMTPServerPassword;
extern bool gSMTPGoodToGo;

extern QString gMacBuildType;

// The mail objects; gMailThreadRunning is true while a mail session is open.
extern std::unique_ptr<SMTPQueue> gSMTPQueue;
extern std::unique_ptr<MailSenderThread> gMailSenderThread;
extern std::unique_ptr<MailSenderTimer> gMailSenderTimer;
extern bool gMailThreadRunning;

// What the module owns is made here, and only here, in this order: the
// sensor record (a closed connection), then the mail objects (the queue, the
// mail thread and the retry timer, through gInitializeMailObjects;
// gMailThreadRunning then follows the queue's sessions). What they would
// replace is released first. The program, the tests and the benchmarks all
// go through these two.
void gCreateOwnedObjects();
// The reverse: the sensor's connection is closed and its record freed, then
// the mail session under way ends and the mail objects go.
void gReleaseOwnedObjects();
// Stamps the sender and the X-Mailer header on message and queues it.
void gQueueEmailMessage(EmailMessage message);
// The send request: the mail thread sends the queue unless it runs already.
void gSendMail();
// Decides gSMTPGoodToGo from the mail settings and gives them to the queue.
void gApplyMailReadinessRule();

// Opens a new About window, modeless, filled with the versions.
void gAboutVapomon();

// Runs the Preferences dialog; after OK its values become the settings
// above and the mail-readiness rule applies them.
void gVapomonPreferences();

// Gives the settings above, the driver's version text and the build type
// their start values: the open step and the tests go through it alike.
void ResetSettings();

// The driver calls this when the sensor goes away; it has exactly the
// driver's callback type. It tells the existing main window, if any; an
// exception ends the program there, as nothing may unwind through the C
// frames that called it.
void gZOLMRemovedCallback(void *target, int32_t result, int32_t refcon, void *sender) noexcept;

} // namespace globals
