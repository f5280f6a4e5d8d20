#include "zolm_source.h"

#include "zolm_device.h"

#include <errno.h>
#include <string.h>

/* Reports larger than any this sensor sends are read whole and cut to the
 * record's buffer. */
enum { ZOLM_READ_BUFFER_SIZE = 64, ZOLM_REPORT_MIN = 2, ZOLM_DISCARD_MAX = 64 };

typedef struct ZOLMSource {
    GSource source;
    ZOLMHandle *handle;
    ZOLMRemovalCallback removal_callback;
    gpointer fd_tag; /* null once the device is gone and no longer polled */
} ZOLMSource;

typedef enum { REPORT_NONE, REPORT_TAKEN, DEVICE_GONE } ReportOutcome;

static ReportOutcome read_one_report(ZOLMHandle *handle) {
    unsigned char data[ZOLM_READ_BUFFER_SIZE];
    ssize_t length = zolm_device_read_report(handle->service, data, sizeof data);
    if (length < 0) {
        return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR ? REPORT_NONE : DEVICE_GONE;
    }
    if (length == 0) {
        return DEVICE_GONE;
    }
    /* A report too short to hold a reading must not let the bytes of an
     * earlier one pass for a new sample. */
    if (length < ZOLM_REPORT_MIN) {
        return REPORT_NONE;
    }
    /* The first report after a command is its reply; later ones in the same
     * wait are repeats or strays and must not overwrite it. */
    if (handle->reportReceived != 0) {
        return REPORT_NONE;
    }
    size_t copied = (size_t)length < sizeof handle->reportBuffer ? (size_t)length : sizeof handle->reportBuffer;
    memcpy(handle->reportBuffer, data, copied);
    handle->reportReceived = 1;
    return REPORT_TAKEN;
}

static void announce_removal(ZOLMSource *source) {
    /* A hang-up stays signalled: polling on would spin the CPU. */
    g_source_remove_unix_fd(&source->source, source->fd_tag);
    source->fd_tag = NULL;
    if (source->removal_callback != NULL) {
        ZOLMHandle *handle = source->handle;
        /* Last: the callback may release the record and so this source. */
        source->removal_callback(NULL, 0, handle->unit, handle);
    }
}

static gboolean dispatch(GSource *base, GSourceFunc callback, gpointer user_data) {
    (void)callback;
    (void)user_data;
    ZOLMSource *source = (ZOLMSource *)base;
    GIOCondition condition = g_source_query_unix_fd(base, source->fd_tag);
    ReportOutcome outcome = REPORT_NONE;
    if (condition & G_IO_IN) {
        outcome = read_one_report(source->handle);
    }
    if (outcome == DEVICE_GONE || (condition & (G_IO_HUP | G_IO_ERR | G_IO_NVAL))) {
        announce_removal(source);
    }
    return G_SOURCE_CONTINUE;
}

static GSourceFuncs zolm_source_funcs = {
    .dispatch = dispatch,
};

GSource *zolm_source_attach(ZOLMHandle *handle, ZOLMRemovalCallback removal_callback) {
    GSource *base = g_source_new(&zolm_source_funcs, sizeof(ZOLMSource));
    ZOLMSource *source = (ZOLMSource *)base;
    source->handle = handle;
    source->removal_callback = removal_callback;
    source->fd_tag =
        g_source_add_unix_fd(base, zolm_device_fd(handle->service), G_IO_IN | G_IO_HUP | G_IO_ERR | G_IO_NVAL);
    g_source_set_name(base, "ZOLM device");

    GMainContext *context = g_main_context_ref_thread_default();
    g_source_attach(base, context);
    g_main_context_unref(context);
    return base;
}

void zolm_source_detach(GSource *source) {
    g_source_destroy(source);
    g_source_unref(source);
}

void zolm_discard_pending_reports(ZOLMHandle *handle) {
    /* Bounded, so that a sensor that never stops talking cannot hold us here. */
    unsigned char data[ZOLM_READ_BUFFER_SIZE];
    for (int i = 0; i < ZOLM_DISCARD_MAX; i++) {
        if (zolm_device_read_report(handle->service, data, sizeof data) <= 0) {
            return;
        }
    }
}
