// What the module owns: made once by the open step and released at the end.
#include "globals.h"

#include "MailSenderThread.h"
#include "MailSenderTimer.h"
#include "SMTPQueue.h"

namespace globals {

namespace {

void gInitializeMailObjects() {
    gSMTPQueue = std::make_unique<SMTPQueue>();
    gMailSenderThread = std::make_unique<MailSenderThread>();
    gMailSenderTimer = std::make_unique<MailSenderTimer>();
    gMailThreadRunning = false;
    // "Mail is being sent" for as long as a session is open, not only while
    // the thread body asks for one: so a request meanwhile starts no body.
    QObject::connect(gSMTPQueue.get(), &SMTPQueue::SessionStarted, [] { gMailThreadRunning = true; });
    QObject::connect(gSMTPQueue.get(), &SMTPQueue::SessionEnded, [] { gMailThreadRunning = false; });
}

} // namespace

void gCreateOwnedObjects() {
    // A record replaced while open would leave its connection holding the
    // sensor, and its event source writing into freed memory.
    gReleaseOwnedObjects();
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

} // namespace globals
