#include "App.h"

#include <curl/curl.h>

int main(int argc, char **argv) {
    // Before any thread exists: curl's global set-up is not thread-safe.
    curl_global_init(CURL_GLOBAL_DEFAULT);
    int status = 0;
    {
        App app(argc, argv);
        status = app.Run();
    }
    curl_global_cleanup();
    return status;
}
