#include "globals.h"

#include "Vapomon.h"

namespace globals {

std::unique_ptr<ZOLMHandle> gZOLMHandle;

bool gStartSamplingOnStartup = false;
bool gSkipLoggingUnits = false;
QString gDylibVersionString;

bool gSMTPNeedAuth = false;
QString gSMTPServer;
QString gMailSenderAddress;
QString gSMTPServerUsername;
QString gSMTPServerPassword;
bool gSMTPGoodToGo = false;

QString gMacBuildType;

void ResetSettings() {
    gStartSamplingOnStartup = false;
    gSkipLoggingUnits = false;
    gSMTPServer.clear();
    gSMTPServerPassword.clear();
    gSMTPServerUsername.clear();
    gMailSenderAddress.clear();
    gSMTPNeedAuth = false;
    gSMTPGoodToGo = false;
}

void gZOLMRemovedCallback(void *target, int32_t result, int32_t refcon, void *sender) {
    (void)target;
    (void)result;
    (void)refcon;
    (void)sender;
    Vapomon::Shared()->ZOLMDisconnect();
}

} // namespace globals
