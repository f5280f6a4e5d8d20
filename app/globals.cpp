#include "globals.h"

#include "LastChance.h"
#include "MailSenderThread.h"
#include "MailSenderTimer.h"
#include "SMTPQueue.h"
#include "Vapomon.h"

#include <exception>

namespace {

// Room to spare: the driver writes at most 32 characters and a zero byte.
constexpr size_t kVersionBufferSize = 64;

QString DylibVersionText() {
    char version[kVersionBufferSize] = {};
    GetDylibVersion(version);
    version[kVersionBufferSize - 1] = '\0';
    return QString::fromLatin1(version);
}

} // namespace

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
    gDylibVersionString = DylibVersionText();
    gMacBuildType = QStringLiteral("Universal Binary");
}

std::unique_ptr<SMTPQueue> gSMTPQueue;
std::unique_ptr<MailSenderThread> gMailSenderThread;
std::unique_ptr<MailSenderTimer> gMailSenderTimer;
bool gMailThreadRunning = false;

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
