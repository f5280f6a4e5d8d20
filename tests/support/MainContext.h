#pragma once

#include <glib.h>

// Runs this thread's default main context for ms milliseconds, as an
// application's event loop would between two samples.
inline void runMainContextFor(unsigned ms) {
    GMainContext *context = g_main_context_ref_thread_default();
    GMainLoop *loop = g_main_loop_new(context, FALSE);
    GSource *timer = g_timeout_source_new(ms);
    g_source_set_callback(
        timer,
        [](gpointer running) {
            g_main_loop_quit(static_cast<GMainLoop *>(running));
            return gboolean{G_SOURCE_REMOVE};
        },
        loop, nullptr);
    g_source_attach(timer, context);
    g_main_loop_run(loop);
    g_source_destroy(timer);
    g_source_unref(timer);
    g_main_loop_unref(loop);
    g_main_context_unref(context);
}

// Calls action once, from inside the main context, after ms milliseconds.
template <typename Action> void scheduleOnMainContext(unsigned ms, Action *action) {
    g_timeout_add(
        ms,
        [](gpointer pending) {
            (*static_cast<Action *>(pending))();
            return gboolean{G_SOURCE_REMOVE};
        },
        action);
}
