/*
 * Scans the entry's characters; with none to scan none_of is true, which is how an empty entry
 * passes.
 */
#include "HostName.h"

#include <algorithm>

bool IsHostName(const QString &server) {
    return std::none_of(server.begin(), server.end(), [](QChar c) { return c == u'/' || c == u':' || c.isSpace(); });
}
