#include "SystemLog.h"

#include <syslog.h>

namespace {

constexpr int kFirstLevel = 1000; // LOG_EMERG; 1007 is LOG_DEBUG

int PriorityOf(int level) {
    int priority = level - kFirstLevel;
    return priority < LOG_EMERG || priority > LOG_DEBUG ? LOG_ERR : priority;
}

} // namespace

void WriteSystemLog(int level, const QString &text) {
    static const bool opened = [] {
        openlog("Vapomon", 0, LOG_USER);
        return true;
    }();
    (void)opened;
    // Never the text as the format: a "%" in it would be read as a directive.
    syslog(LOG_USER | PriorityOf(level), "%s", text.toUtf8().constData());
}
