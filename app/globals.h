#pragma once

#include "zolm.h"

#include <QString>
#include <memory>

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

// Resets the settings above to their start values.
void ResetSettings();

// The driver calls this when the sensor goes away; it has exactly the
// driver's callback type.
void gZOLMRemovedCallback(void *target, int32_t result, int32_t refcon, void *sender);

} // namespace globals
