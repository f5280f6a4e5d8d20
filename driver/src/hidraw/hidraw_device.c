/*
 * The sensor on Linux hidraw: found through libudev by its USB IDs, opened
 * shared, commanded by feature reports, answering by input reports.
 */
#define _GNU_SOURCE
#include "zolm.h"

#include "report_descriptor.h"
#include "zolm_device.h"

#include <errno.h>
#include <fcntl.h>
#include <libudev.h>
#include <linux/hidraw.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ioctl.h>
#include <unistd.h>

enum { ZOLM_BUS_USB = 0x0003, ZOLM_VENDOR_ID = 0x0C70, ZOLM_PRODUCT_ID = 0x0750 };
enum { ZOLM_FEATURE_MAX = 16, ZOLM_READ_MAX = 65 };

struct ZOLMDevice {
    int fd;
    int numbered_reports; /* every report starts with its ID byte */
};

static int is_sensor(struct udev_device *hidraw) {
    /* HID_ID is "bus:vendor:product" in hex. A usb_device ancestor is not
     * required: the identity is the HID device's own. */
    struct udev_device *hid = udev_device_get_parent_with_subsystem_devtype(hidraw, "hid", NULL);
    const char *id = hid != NULL ? udev_device_get_property_value(hid, "HID_ID") : NULL;
    unsigned bus, vendor, product;
    return id != NULL && sscanf(id, "%x:%x:%x", &bus, &vendor, &product) == 3 && bus == ZOLM_BUS_USB &&
           vendor == ZOLM_VENDOR_ID && product == ZOLM_PRODUCT_ID;
}

/* The device node of the first sensor in udev's order, or null. */
static char *first_sensor_node(void) {
    struct udev *udev = udev_new();
    if (udev == NULL) {
        return NULL;
    }
    char *node = NULL;
    struct udev_enumerate *enumerate = udev_enumerate_new(udev);
    if (enumerate != NULL && udev_enumerate_add_match_subsystem(enumerate, "hidraw") >= 0 &&
        udev_enumerate_scan_devices(enumerate) >= 0) {
        struct udev_list_entry *entry;
        udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(enumerate)) {
            struct udev_device *hidraw = udev_device_new_from_syspath(udev, udev_list_entry_get_name(entry));
            if (hidraw == NULL) {
                continue;
            }
            const char *devnode = udev_device_get_devnode(hidraw);
            if (devnode != NULL && is_sensor(hidraw)) {
                node = strdup(devnode);
            }
            udev_device_unref(hidraw);
            if (node != NULL) {
                break;
            }
        }
    }
    udev_enumerate_unref(enumerate);
    udev_unref(udev);
    return node;
}

static int read_numbering(int fd, int *numbered) {
    struct hidraw_report_descriptor descriptor;
    int size = 0;
    if (ioctl(fd, HIDIOCGRDESCSIZE, &size) < 0 || size < 0 || size > HID_MAX_DESCRIPTOR_SIZE) {
        return -1;
    }
    descriptor.size = (unsigned)size;
    if (ioctl(fd, HIDIOCGRDESC, &descriptor) < 0) {
        return -1;
    }
    *numbered = zolm_report_descriptor_has_report_ids(descriptor.value, descriptor.size);
    return 0;
}

int zolm_device_open_first(struct ZOLMDevice **device) {
    char *node = first_sensor_node();
    if (node == NULL) {
        return ZOLM_ERROR_ZOLMNOTFOUND;
    }
    /* Shared, like any hidraw open; EACCES without the udev rule, EBUSY or
     * EPERM when the kernel refuses. */
    int fd = open(node, O_RDWR | O_NONBLOCK | O_CLOEXEC);
    /* errno says why to the caller: nothing may change it on the way out. */
    int cause = errno;
    free(node);
    int numbered = 0;
    if (fd < 0) {
        errno = cause;
        return ZOLM_ERROR_CANTACCESS;
    }
    *device = read_numbering(fd, &numbered) == 0 ? malloc(sizeof **device) : NULL;
    if (*device == NULL) {
        cause = errno;
        close(fd);
        errno = cause;
        return ZOLM_ERROR_CANTACCESS;
    }
    (*device)->fd = fd;
    (*device)->numbered_reports = numbered;
    return ZOLM_SUCCESS;
}

int zolm_device_fd(const struct ZOLMDevice *device) {
    return device->fd;
}

int zolm_device_write_feature(struct ZOLMDevice *device, unsigned char report_id, const unsigned char *command,
                              size_t command_size, int timeout_ms) {
    /* hidraw has no time-out of its own for this: the kernel bounds the
     * transfer (5 s for a USB control transfer in usbhid), so timeout_ms
     * cannot be applied here. */
    (void)timeout_ms;
    unsigned char report[ZOLM_FEATURE_MAX];
    if (command_size + 1 > sizeof report) {
        return EINVAL;
    }
    report[0] = report_id;
    memcpy(report + 1, command, command_size);
    return ioctl(device->fd, HIDIOCSFEATURE(command_size + 1), report) < 0 ? errno : 0;
}

ssize_t zolm_device_read_report(struct ZOLMDevice *device, unsigned char *data, size_t size) {
    size_t skipped = device->numbered_reports ? 1 : 0;
    for (;;) {
        unsigned char report[ZOLM_READ_MAX];
        ssize_t length = read(device->fd, report, sizeof report);
        if (length <= 0) {
            return length;
        }
        /* A report of nothing but its ID carries no data; it must not pass
         * for the end of file. */
        if ((size_t)length <= skipped) {
            continue;
        }
        size_t available = (size_t)length - skipped;
        size_t copied = available < size ? available : size;
        memcpy(data, report + skipped, copied);
        return (ssize_t)copied;
    }
}

void zolm_device_close(struct ZOLMDevice *device) {
    close(device->fd);
    free(device);
}
