/*
 * The emulated sensor: each socket in $ZOLM_EMULATOR_DIR is one sensor played
 * by zolm-emulator. Only this build of the library reads that variable.
 */
#define _GNU_SOURCE
#include "zolm.h"

#include "emulator_protocol.h"
#include "zolm_device.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <string.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <time.h>
#include <unistd.h>

/* How long the emulator may take to say whether it lets us in. */
enum { ZOLM_ACCEPT_TIMEOUT_MS = 1000 };

struct ZOLMDevice {
    int fd;
};

/* Puts directory/name into the socket address; 0 when it does not fit. */
static int socket_address(const char *directory, const char *name, struct sockaddr_un *address) {
    size_t directory_length = strlen(directory), name_length = strlen(name);
    if (directory_length + 1 + name_length >= sizeof address->sun_path) {
        return 0;
    }
    memcpy(address->sun_path, directory, directory_length);
    address->sun_path[directory_length] = '/';
    memcpy(address->sun_path + directory_length + 1, name, name_length + 1);
    return 1;
}

/* Byte order, whatever the caller's locale collates. */
static int by_name(const struct dirent **a, const struct dirent **b) {
    return strcmp((*a)->d_name, (*b)->d_name);
}

/* The first sensor by name; returns 0 when there is none. Hidden names are
 * passed over: the emulator binds there before it listens. */
static int first_socket_path(const char *directory, struct sockaddr_un *address) {
    struct dirent **entries = NULL;
    int count = scandir(directory, &entries, NULL, by_name);
    int found = 0;
    for (int i = 0; i < count; i++) {
        struct stat status;
        if (!found && entries[i]->d_name[0] != '.' && socket_address(directory, entries[i]->d_name, address) &&
            stat(address->sun_path, &status) == 0 && S_ISSOCK(status.st_mode)) {
            found = 1;
        }
        free(entries[i]);
    }
    free(entries);
    return found;
}

static long long now_ms(void) {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (long long)now.tv_sec * 1000 + now.tv_nsec / 1000000;
}

/* Waits at most timeout_ms for the next packet. Returns 1 with message
 * filled, 0 on time-out, or -1 with errno set (ENODEV once the emulator
 * hung up). */
static int receive_message(int fd, ZOLMEmulatorMessage *message, int timeout_ms) {
    struct pollfd pending = {.fd = fd, .events = POLLIN};
    int ready = poll(&pending, 1, timeout_ms);
    if (ready <= 0) {
        return ready;
    }
    ssize_t length = recv(fd, message, sizeof *message, 0);
    if (length == 0) {
        errno = ENODEV;
        return -1;
    }
    if (length < 0) {
        return errno == EAGAIN ? 0 : -1;
    }
    if ((size_t)length != sizeof *message) {
        message->type = 0;
    }
    return 1;
}

/* Returns 1 once the emulator lets us in, otherwise 0 with errno saying why
 * (its refusal's errno, ETIMEDOUT, or that of the failed receive). */
static int await_acceptance(int fd) {
    ZOLMEmulatorMessage message;
    long long deadline = now_ms() + ZOLM_ACCEPT_TIMEOUT_MS;
    for (long long left = ZOLM_ACCEPT_TIMEOUT_MS; left > 0; left = deadline - now_ms()) {
        int received = receive_message(fd, &message, (int)left);
        if (received < 0) {
            return 0;
        }
        if (received == 0) {
            break;
        }
        if (message.type == ZOLM_EMULATOR_ACCEPTED) {
            return 1;
        }
        if (message.type == ZOLM_EMULATOR_REFUSED) {
            errno = message.status != 0 ? message.status : EACCES;
            return 0;
        }
    }
    errno = ETIMEDOUT;
    return 0;
}

/* Closes fd without letting close() change errno, which says why we gave up. */
static void close_keeping_errno(int fd) {
    int cause = errno;
    close(fd);
    errno = cause;
}

int zolm_device_open_first(struct ZOLMDevice **device) {
    const char *directory = getenv("ZOLM_EMULATOR_DIR");
    struct sockaddr_un address = {.sun_family = AF_UNIX};
    if (directory == NULL || directory[0] == '\0' || !first_socket_path(directory, &address)) {
        return ZOLM_ERROR_ZOLMNOTFOUND;
    }

    int fd = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return ZOLM_ERROR_CANTACCESS;
    }
    /* A stale socket nobody listens on, or a sensor held by another
     * program, is a sensor found but not openable. */
    if (connect(fd, (const struct sockaddr *)&address, sizeof address) != 0 || !await_acceptance(fd)) {
        close_keeping_errno(fd);
        return ZOLM_ERROR_CANTACCESS;
    }
    int flags = fcntl(fd, F_GETFL);
    fcntl(fd, F_SETFL, flags | O_NONBLOCK);

    *device = malloc(sizeof **device);
    if (*device == NULL) {
        close_keeping_errno(fd);
        return ZOLM_ERROR_CANTACCESS;
    }
    (*device)->fd = fd;
    return ZOLM_SUCCESS;
}

int zolm_device_fd(const struct ZOLMDevice *device) {
    return device->fd;
}

int zolm_device_write_feature(struct ZOLMDevice *device, unsigned char report_id, const unsigned char *command,
                              size_t command_size, int timeout_ms) {
    ZOLMEmulatorMessage request = {.type = ZOLM_EMULATOR_FEATURE, .length = (uint8_t)(command_size + 1)};
    request.data[0] = report_id;
    memcpy(request.data + 1, command, command_size);
    if (send(device->fd, &request, sizeof request, MSG_NOSIGNAL) != (ssize_t)sizeof request) {
        return errno;
    }

    /* Input reports ahead of the acknowledgement were sent before this
     * command was taken: they answer nothing that is still awaited. */
    ZOLMEmulatorMessage answer;
    long long deadline = now_ms() + timeout_ms;
    for (long long left = timeout_ms; left > 0; left = deadline - now_ms()) {
        int received = receive_message(device->fd, &answer, (int)left);
        if (received < 0) {
            return errno;
        }
        if (received == 0) {
            break;
        }
        if (answer.type == ZOLM_EMULATOR_ACK) {
            return answer.status;
        }
    }
    return ETIMEDOUT;
}

ssize_t zolm_device_read_report(struct ZOLMDevice *device, unsigned char *data, size_t size) {
    for (;;) {
        ZOLMEmulatorMessage message;
        ssize_t length = recv(device->fd, &message, sizeof message, 0);
        if (length <= 0) {
            return length;
        }
        /* A late acknowledgement, or anything malformed or empty, is no report
         * (and an empty one must not pass for the end of the connection). */
        if ((size_t)length == sizeof message && message.type == ZOLM_EMULATOR_INPUT && message.length > 0 &&
            message.length <= ZOLM_EMULATOR_DATA_MAX) {
            size_t copied = message.length < size ? message.length : size;
            memcpy(data, message.data, copied);
            return (ssize_t)copied;
        }
    }
}

void zolm_device_close(struct ZOLMDevice *device) {
    close(device->fd);
    free(device);
}
