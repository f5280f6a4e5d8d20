/* Preloaded into the program: libcurl's global set-up fails, as it does when
 * its TLS library cannot start. */
#include <curl/curl.h>

CURLcode curl_global_init(long flags) {
    (void)flags;
    return CURLE_FAILED_INIT;
}
