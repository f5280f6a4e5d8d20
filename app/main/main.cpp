#include "App.h"
#include "CurlLibrary.h"
#include "LastChance.h"

#include <cstdio>

int main(int argc, char **argv) {
    LastChance::InstallTerminateHandler();
    // Before any thread exists: curl's global set-up is not thread-safe.
    const CurlLibrary curl;
    if (!curl.Ready()) {
        // Going on would drop every alarm e-mail without a word.
        std::fprintf(stderr, "Vapomon: the mail library libcurl could not be set up: %s\n", curl.Failure());
        return 1;
    }
    App app(argc, argv);
    // Inside the application's life, so that the main window and its data
    // log are still there to report into.
    return LastChance::Guard([&app] { return app.Run(); });
}
