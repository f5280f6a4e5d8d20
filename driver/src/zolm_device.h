/*
 * What the connection logic needs of a backend: find and open the first
 * sensor, write a feature report, read input reports, close. Each backend
 * (hidraw for the product, emulated for tests) implements these functions
 * and is linked into its own build of the library.
 */
#pragma once

#include <stddef.h>
#include <sys/types.h>

struct ZOLMDevice;

/* Opens the first sensor. Returns ZOLM_SUCCESS with *device set,
 * ZOLM_ERROR_ZOLMNOTFOUND when none is attached, or ZOLM_ERROR_CANTACCESS
 * when one was found but could not be opened. */
int zolm_device_open_first(struct ZOLMDevice **device);

/* The non-blocking descriptor on which input reports arrive and on which a
 * hang-up or error signals that the device went away. The device owns it. */
int zolm_device_fd(const struct ZOLMDevice *device);

/* Writes a feature report with report_id and the command bytes, waiting at
 * most timeout_ms for the device to take it where the backend can bound the
 * wait. Returns 0, or the errno that describes the failure. */
int zolm_device_write_feature(struct ZOLMDevice *device, unsigned char report_id, const unsigned char *command,
                              size_t command_size, int timeout_ms);

/* Reads one pending input report's data (without any report ID) into data.
 * Returns the number of data bytes, 0 at end of file (the device is gone),
 * or -1 with errno set; EAGAIN means nothing is pending. */
ssize_t zolm_device_read_report(struct ZOLMDevice *device, unsigned char *data, size_t size);

/* Closes the descriptor and frees the device. */
void zolm_device_close(struct ZOLMDevice *device);
