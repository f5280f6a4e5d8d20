#include "zolm.h"

#include <string.h>

#define ZOLM_STRINGIFY_VALUE(x) #x
#define ZOLM_STRINGIFY(x) ZOLM_STRINGIFY_VALUE(x)

/* The build environment takes exactly the 9 characters that the 32 of the
 * version text leave, so that it is never cut in the middle of a word. */
#if defined(__clang__)
#define ZOLM_BUILD_ENVIRONMENT "Clang v" ZOLM_STRINGIFY(__clang_major__)
#elif defined(__GNUC__)
#define ZOLM_BUILD_ENVIRONMENT "GCC v" ZOLM_STRINGIFY(__GNUC__) "." ZOLM_STRINGIFY(__GNUC_MINOR__)
#else
#error "name this compiler in the version text"
#endif

#define ZOLM_VERSION_TEXT "1.1.1 " ZOLM_BUILD_ENVIRONMENT " Universal Binary"

_Static_assert(sizeof ZOLM_BUILD_ENVIRONMENT - 1 == 9, "the build environment must fill exactly 9 characters");
_Static_assert(sizeof ZOLM_VERSION_TEXT == ZOLM_VERSION_BUFFER_MIN, "the version text must be 32 characters");

int32_t GetDylibVersion(char *buffer) {
    if (buffer == NULL) {
        return ZOLM_ERROR_PARAMOUTOFRANGE;
    }
    memcpy(buffer, ZOLM_VERSION_TEXT, sizeof ZOLM_VERSION_TEXT);
    return ZOLM_SUCCESS;
}
