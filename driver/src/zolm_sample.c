/*
 * Takes one sample in two exchanges, temperature then humidity, each a feature report followed by
 * a wait for the input report that answers it. Replies arrive through the handle: the event
 * source, dispatched while the wait runs the main context, fills reportBuffer and sets
 * reportReceived. Sampling therefore has to run under the main context the handle was opened on.
 * The first failure ends the sample.
 */
#include "zolm.h"

#include "zolm_device.h"
#include "zolm_source.h"
#include "zolm_wait.h"

#include <errno.h>
#include <string.h>

enum { ZOLM_FEATURE_REPORT_ID = 1, ZOLM_WRITE_TIMEOUT_MS = 100, ZOLM_WAIT_SLICES = 9 };
enum { RESULT_TEMPERATURE = 0, RESULT_HUMIDITY = 2, RESULT_SLICE = 4, RESULT_DETAIL = 5 };

static const unsigned char getTemp[2] = {0x00, 0x00};
static const unsigned char getRH[2] = {0x01, 0x00};

/* Reports still waiting answer an earlier command (a late reply, a repeat):
 * they go before each command, so that only what comes after can be its
 * reply. */
static int32_t send_command(ZOLMHandle *handle, const unsigned char command[2], unsigned char result[6]) {
    if (handle->service != NULL) {
        zolm_discard_pending_reports(handle);
    }
    /* Must precede the write: with the flag still set, the source would drop the true reply and
       the wait would take old bytes. */
    handle->reportReceived = 0;
    int error = handle->service == NULL ? EBADF
                                        : zolm_device_write_feature(handle->service, ZOLM_FEATURE_REPORT_ID, command, 2,
                                                                    ZOLM_WRITE_TIMEOUT_MS);
    if (error != 0) {
        result[RESULT_DETAIL] = (unsigned char)(error & 0xFF);
        return ZOLM_ERROR_WRITEFAILED;
    }
    return ZOLM_SUCCESS;
}

/* Runs the main context slice by slice until the command's reply arrives;
 * its reading goes to result[offset] and result[offset + 1]. */
static int32_t await_reply(ZOLMHandle *handle, size_t offset, unsigned char result[6]) {
    int run_loop_result = 0;
    /* Slices never end early, so a reply costs at least 0.1 s and a time-out comes after about 0.9
       s. */
    for (int slice = 0; slice < ZOLM_WAIT_SLICES; slice++) {
        run_loop_result = zolm_wait_slice();
        if (handle->reportReceived != 0) {
            result[offset] = handle->reportBuffer[0];
            result[offset + 1] = handle->reportBuffer[1];
            /* The humidity wait overwrites the temperature's slice number. */
            result[RESULT_SLICE] = (unsigned char)slice;
            handle->reportReceived = 0;
            return ZOLM_SUCCESS;
        }
    }
    result[RESULT_DETAIL] = (unsigned char)(run_loop_result & 0xFF);
    return ZOLM_ERROR_READTIMEOUT;
}

int32_t SampleZOLM(ZOLMHandle *handle, unsigned char result[6]) {
    if (handle == NULL || result == NULL) {
        return ZOLM_ERROR_PARAMOUTOFRANGE;
    }
    /* Bytes not reached stay 0xFF: if only humidity times out, bytes 0 and 1 hold the temperature,
       2 and 3 stay 0xFF and byte 5 is 3. */
    memset(result, 0xFF, ZOLM_SAMPLE_RESULT_SIZE);

    int32_t status = send_command(handle, getTemp, result);
    if (status == ZOLM_SUCCESS) {
        status = await_reply(handle, RESULT_TEMPERATURE, result);
    }
    if (status == ZOLM_SUCCESS) {
        status = send_command(handle, getRH, result);
    }
    if (status == ZOLM_SUCCESS) {
        status = await_reply(handle, RESULT_HUMIDITY, result);
    }
    if (status == ZOLM_SUCCESS) {
        result[RESULT_DETAIL] = 0;
    }
    return status;
}
