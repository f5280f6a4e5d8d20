#include "globals.h"

#include "MailSenderThread.h"
#include "MailSenderTimer.h"
#include "SMTPQueue.h"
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

std::unique_ptr<SMTPQueue> gSMTPQueue;
std::unique_ptr<MailSenderThread> gMailSenderThread;
std::unique_ptr<MailSenderTimer> gMailSenderTimer;
bool gMailThreadRunning = false;

void gCreateOwnedObjects() {
    gZOLMHandle = std::make_unique<ZOLMHandle>();
    ReleaseZOLMHandle(gZOLMHandle.get()); // a closed record: no descriptor, no source
    gInitializeMailObjects();
}

void gReleaseOwnedObjects() {
    if (gZOLMHandle != nullptr) {
        ReleaseZOLMHandle(gZOLMHandle.get());
        gZOLMHandle.reset();
    }
    gMailSenderTimer.reset();
    gMailSenderThread.reset();
    gSMTPQueue.reset();
}

void gZOLMRemovedCallback(void *target, int32_t result, int32_t refcon, void *sender) {
    (void)target;
    (void)result;
    (void)refcon;
    (void)sender;
    Vapomon::Shared()->ZOLMDisconnect();
}

} // namespace globals
