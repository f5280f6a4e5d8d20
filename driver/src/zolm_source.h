/*
 * The connection's event source: watches the device's descriptor on the
 * opening thread's main context, reads each input report into the record and
 * announces a removal once.
 */
#pragma once

#include "zolm.h"

#include <glib.h>

/* Creates the source for the open device in handle->service and attaches it
 * to the calling thread's default main context. */
GSource *zolm_source_attach(ZOLMHandle *handle, ZOLMRemovalCallback removal_callback);

/* Detaches and frees the source; safe from inside its own callbacks. */
void zolm_source_detach(GSource *source);

/* Throws away every input report already waiting on the device, so that a
 * late reply to an earlier command cannot pass for the next one. */
void zolm_discard_pending_reports(ZOLMHandle *handle);
