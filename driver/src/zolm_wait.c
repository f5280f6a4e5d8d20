#include "zolm_wait.h"

#include <glib.h>

enum { ZOLM_SLICE_MS = 100 };

static gboolean end_slice(gpointer loop) {
    g_main_loop_quit(loop);
    return G_SOURCE_REMOVE;
}

int zolm_wait_slice(void) {
    /* A loop quit by its own timer, rather than bare iterations, which would
     * block for good once nothing else is pending on the context. */
    GMainContext *context = g_main_context_ref_thread_default();
    GMainLoop *loop = g_main_loop_new(context, FALSE);
    GSource *timer = g_timeout_source_new(ZOLM_SLICE_MS);
    g_source_set_callback(timer, end_slice, loop, NULL);
    g_source_attach(timer, context);

    g_main_loop_run(loop);

    g_source_destroy(timer);
    g_source_unref(timer);
    g_main_loop_unref(loop);
    g_main_context_unref(context);
    return ZOLM_RUN_LOOP_TIMED_OUT;
}
