/*
 * Ties libcurl's global set-up to the lifetime of one object.
 */
#include "CurlLibrary.h"

#include <curl/curl.h>

CurlLibrary::CurlLibrary() {
    const CURLcode result = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (result != CURLE_OK) {
        failure_ = curl_easy_strerror(result);
    }
}

CurlLibrary::~CurlLibrary() {
    // Failed set-up is not undone.
    if (Ready()) {
        curl_global_cleanup();
    }
}
