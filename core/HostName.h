#pragma once

#include <QString>

// Whether a mail server entry is a bare host name: a URL or "host:port" (a
// slash, a colon or a blank in it) would never reach a server. The empty
// entry passes; an empty server only holds mail back.
bool IsHostName(const QString &server);
