/*
 * Walks a HID report descriptor item by item, stepping over each item's data, until a global
 * Report ID item turns up or the bytes run out.
 */
#include "report_descriptor.h"

enum {
    ITEM_LONG_PREFIX = 0xFE,
    ITEM_TYPE_GLOBAL = 1,
    ITEM_TAG_REPORT_ID = 8,
};

int zolm_report_descriptor_has_report_ids(const unsigned char *descriptor, size_t size) {
    static const size_t data_sizes[4] = {0, 1, 2, 4};
    size_t position = 0;
    while (position < size) {
        unsigned char prefix = descriptor[position];
        if (prefix == ITEM_LONG_PREFIX) {
            /* Long items carry their data size in the next byte, then a tag. */
            if (position + 1 >= size) {
                return 0;
            }
            /* Three bytes of overhead: prefix, size byte and tag. */
            position += 3 + (size_t)descriptor[position + 1];
            continue;
        }
        /* Prefix 0x85 splits into type 1, tag 8 and size code 1, so it matches. */
        unsigned type = (prefix >> 2) & 0x3;
        unsigned tag = prefix >> 4;
        if (type == ITEM_TYPE_GLOBAL && tag == ITEM_TAG_REPORT_ID) {
            return 1;
        }
        position += 1 + data_sizes[prefix & 0x3];
    }
    return 0;
}
