/* A C17 caller of the library: the header must serve C as it stands. */
#include "zolm.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

int main(void) {
    char version[64];
    ZOLMHandle *handle = calloc(1, sizeof(ZOLMHandle));
    ZOLMRemovalCallback no_callback = NULL;
    int failures = 0;

    failures += GetDylibVersion(version) != ZOLM_SUCCESS || strlen(version) != 32;
    failures += GetZOLMHandle(NULL, 0, no_callback) != ZOLM_ERROR_PARAMOUTOFRANGE;
    failures += ReleaseZOLMHandle(handle) != ZOLM_SUCCESS;
    free(handle);

    printf("%s: %d passed, %d failed\n", version, 3 - failures, failures);
    return failures == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
