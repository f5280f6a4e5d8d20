#include "App.h"
#include "LastChance.h"

#include <curl/curl.h>

int main(int argc, char **argv) {
    LastChance::InstallTerminateHandler();
    // Before any thread exists: curl's global set-up is not thread-safe.
    curl_global_init(CURL_GLOBAL_DEFAULT);
    int status = 0;
    {
        App app(argc, argv);
        // Inside the application's life, so that the main window and its
        // data log are still there to report into.
        status = LastChance::Guard([&app] { return app.Run(); });
    }
    curl_global_cleanup();
    return status;
}
