#include "globals.h"

#include "LastChance.h"
#include "MailSenderThread.h"
#include "MailSenderTimer.h"
#include "SMTPQueue.h"
#include "Vapomon.h"

#include <exception>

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

void gZOLMRemovedCallback(void *target, int32_t result, int32_t refcon, void *sender) noexcept {
    (void)target;
    (void)result;
    (void)refcon;
    (void)sender;
    // A notice for a window already gone is for nobody: a window made here
    // would open (and could start sampling) inside the driver's frames.
    Vapomon *window = Vapomon::Existing();
    if (window == nullptr) {
        return;
    }
    // Nothing may unwind through the C frames that called us.
    try {
        window->ZOLMDisconnect();
    } catch (...) {
        LastChance::End(std::current_exception());
    }
}

} // namespace globals
