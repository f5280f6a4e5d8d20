/*
 * Checks that IsHostName takes a plain name, an IPv4 address and the empty text, and refuses a
 * scheme, a port, brackets, a slash and blanks, even one at the end.
 */
#include "HostName.h"

#include <gtest/gtest.h>

TEST(IsHostName, TakesBareHostsAndRefusesUrlsPortsAndBlanks) {
    const struct {
        const char *server;
        bool host;
    } cases[] = {
        {"smtp.example.com", true},
        {"127.0.0.1", true},
        {"", true}, // an empty server holds mail back; it is no malformed one
        {"smtp://smtp.example.com", false},
        {"smtp.example.com:587", false},
        {"[::1]", false},
        {"smtp.example.com/", false},
        {"smtp example.com", false},
        {"smtp.example.com ", false},
        {"smtp\texample.com", false},
        {"smtp\u00a0example.com", false}, // a no-break space
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.server);
        // Decoding as UTF-8 matters for the no-break space, which is two bytes in the literal but
        // must arrive as one character.
        EXPECT_EQ(IsHostName(QString::fromUtf8(c.server)), c.host);
    }
}
