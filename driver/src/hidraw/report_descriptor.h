#pragma once

#include <stddef.h>

/* Whether a HID report descriptor declares report IDs. If it does, every
 * report of the device starts with its ID byte. Truncated descriptors are
 * read as far as they go. */
int zolm_report_descriptor_has_report_ids(const unsigned char *descriptor, size_t size);
