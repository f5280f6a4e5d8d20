#include "zolm.h"

#include "zolm_device.h"
#include "zolm_source.h"

static void mark_closed(ZOLMHandle *handle) {
    handle->service = NULL;
    handle->interface = -1;
    handle->eventSource = NULL;
}

int32_t GetZOLMHandle(ZOLMHandle *handle, int32_t unit, ZOLMRemovalCallback removalCallback) {
    if (handle == NULL) {
        return ZOLM_ERROR_PARAMOUTOFRANGE;
    }
    handle->unit = unit;
    mark_closed(handle);

    /* unit takes no part in the choice: the first sensor serves any unit. */
    struct ZOLMDevice *device = NULL;
    int status = zolm_device_open_first(&device);
    if (status != ZOLM_SUCCESS) {
        return status;
    }
    handle->service = device;
    handle->interface = zolm_device_fd(device);
    handle->reportReceived = 0;
    handle->eventSource = zolm_source_attach(handle, removalCallback);
    return ZOLM_SUCCESS;
}

int32_t ReleaseZOLMHandle(ZOLMHandle *handle) {
    if (handle == NULL) {
        return ZOLM_ERROR_PARAMOUTOFRANGE;
    }
    /* Only what this connection opened is closed: after a release its
     * descriptor number may already belong to another file. */
    if (handle->eventSource != NULL) {
        zolm_source_detach(handle->eventSource);
    }
    if (handle->service != NULL) {
        zolm_device_close(handle->service);
    }
    mark_closed(handle);
    return ZOLM_SUCCESS;
}
