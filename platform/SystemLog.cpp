#include "SystemLog.h"

#include <syslog.h>

namespace {

constexpr int kFirstLevel = 1000; // LOG_EMERG; 1007 is LOG_DEBUG

int PriorityOf(int level) {
    // Compared before subtracting: the difference of two ints can overflow.
    if (level < kFirstLevel || level > kFirstLevel + LOG_DEBUG) {
        return LOG_ERR;
    }
    return level - kFirstLevel;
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
