/*
 * ZOLM: driver for the ZOLM USB temperature and relative-humidity sensor
 * (USB vendor 0x0C70, product 0x0750).
 *
 * A connection lives in a ZOLMHandle record that the caller allocates
 * (sizeof(ZOLMHandle) bytes). The library has no globals, but an open
 * connection is more than the record: its event source on the main context
 * holds the record's address and writes each input report into it. So from
 * GetZOLMHandle until ReleaseZOLMHandle has returned, the record must not be
 * moved, copied to be used in its place, or freed. All functions return one
 * of the ZOLM result codes below, never print and never log: the caller
 * reports.
 *
 * Threads: a connection belongs to the thread that opened it. Its event
 * source sits on the GLib main context that was that thread's default
 * (g_main_context_ref_thread_default) at GetZOLMHandle, so input reports and
 * the removal notice are only delivered while that context runs: inside
 * SampleZOLM, and whenever the caller's own main loop runs. SampleZOLM and
 * ReleaseZOLMHandle must be called on that thread, and its default main
 * context must stay the same for the whole connection: SampleZOLM waits on
 * whatever context is the default when it is called, and would never see a
 * reply delivered to another.
 */
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(ZOLM_BUILDING_LIBRARY)
#define ZOLM_EXPORT __attribute__((visibility("default")))
#else
#define ZOLM_EXPORT
#endif

/* Result codes. The library returns 0, 2, 3, 4, 7 and 64; the others belong
 * to the same code space and are known to callers. */
enum {
    ZOLM_SUCCESS = 0,
    ZOLM_ERROR_ZOLMNOTFOUND = 2,
    ZOLM_ERROR_READTIMEOUT = 3,
    ZOLM_ERROR_WRITEFAILED = 4,
    ZOLM_ERROR_READFAILED = 5,
    ZOLM_ERROR_RESULTOUTOFRANGE = 6,
    ZOLM_ERROR_PARAMOUTOFRANGE = 7,
    ZOLM_ERROR_CANTACCESS = 64,
    ZOLM_ERROR_NOTSUPPORTED = 65,
    ZOLM_ERROR_BADSENSOR = 66
};

/* Sizes of the caller's buffers. */
enum {
    ZOLM_VERSION_BUFFER_MIN = 33, /* the version text is at most 32 characters */
    ZOLM_SAMPLE_RESULT_SIZE = 6,
    ZOLM_REPORT_SIZE = 8
};

struct ZOLMDevice;

/* The connection record. A closed record (never opened, failed to open, or
 * released) has service and eventSource null and interface -1; a record the
 * caller merely zero-filled is treated as closed too. */
typedef struct ZOLMHandle {
    struct ZOLMDevice *service;                   /* the opened device; owned by the connection */
    int interface;                                /* the device's file descriptor, -1 when closed */
    int32_t reportReceived;                       /* 1 once an input report has arrived, cleared by SampleZOLM */
    unsigned char reportBuffer[ZOLM_REPORT_SIZE]; /* the first input report since the flag was cleared;
                                                     bytes 0 and 1: the reading */
    int32_t unit;                                 /* the unit given to GetZOLMHandle, handed to the removal callback */
    void *eventSource;                            /* the GSource on the opening thread's main context */
} ZOLMHandle;

/* Called once when the opened device goes away (unplugged, or an error on it),
 * on the opening thread, from inside its main context: possibly inside
 * SampleZOLM. target is always null, result 0, refcon the record's unit and
 * sender the record itself. The record stays valid: release it later with
 * ReleaseZOLMHandle, also from inside the callback if need be. */
typedef void (*ZOLMRemovalCallback)(void *target, int32_t result, int32_t refcon, void *sender);

/* Copies the version text (exactly 32 characters and a zero byte) into
 * buffer, which must hold ZOLM_VERSION_BUFFER_MIN bytes.
 * Returns 0, or ZOLM_ERROR_PARAMOUTOFRANGE for a null buffer. */
ZOLM_EXPORT int32_t GetDylibVersion(char *buffer);

/* Opens the first matching sensor into handle; unit takes no part in the
 * choice. removalCallback may be null and must stay callable while the
 * connection is open. handle must not hold an open connection.
 * Returns 0; ZOLM_ERROR_ZOLMNOTFOUND when no sensor is attached;
 * ZOLM_ERROR_CANTACCESS when one was found but could not be opened (no
 * access right, held exclusively), with errno saying why (EACCES or EPERM
 * without the udev rule, EBUSY); ZOLM_ERROR_PARAMOUTOFRANGE for a null
 * handle. After a failure the record is closed, with its unit set. */
ZOLM_EXPORT int32_t GetZOLMHandle(ZOLMHandle *handle, int32_t unit, ZOLMRemovalCallback removalCallback);

/* Closes the connection and leaves the record closed. Releasing a closed
 * record, or one whose sensor was unplugged, is harmless and returns 0.
 * Returns ZOLM_ERROR_PARAMOUTOFRANGE for a null handle. */
ZOLM_EXPORT int32_t ReleaseZOLMHandle(ZOLMHandle *handle);

/* Takes one sample: sends the temperature command, waits for its reply,
 * sends the humidity command and waits again. Each wait runs the calling
 * thread's main context in at most 9 slices of 0.1 s, so the caller's timers,
 * events and the removal callback can run inside this call.
 *
 * A command's reply is the first input report that arrives after it: reports
 * already waiting are thrown away before each command, and later ones in the
 * same wait are read and dropped. Reports carry no command, though: one that
 * answers an earlier command but arrives only after the next command (in this
 * call or the next) was sent, such as a reply later than its whole wait,
 * cannot be told apart and is taken as that command's reply.
 *
 * result (6 bytes, all set to 0xFF first): bytes 0-1 the temperature reading
 * (high byte first), bytes 2-3 the humidity reading, byte 4 the slice (0-8)
 * in which the last reply taken arrived, byte 5 0 on success, otherwise the
 * low byte of the cause (errno of a failed write, 3 for a wait that ran out).
 * Returns 0; ZOLM_ERROR_READTIMEOUT when a reply did not come;
 * ZOLM_ERROR_WRITEFAILED when a command was not accepted;
 * ZOLM_ERROR_PARAMOUTOFRANGE for a null handle or result, touching nothing.
 *
 * Duration: the two waits take at most 1.8 s. Each command is written as a
 * feature report whose time-out the kernel sets: usbhid allows a control
 * transfer 5 s, so a stalled sensor can hold one call for about 11.8 s at
 * worst (two writes of 5 s and two waits). The emulated sensor acknowledges
 * within 100 ms. */
ZOLM_EXPORT int32_t SampleZOLM(ZOLMHandle *handle, unsigned char result[6]);

#ifdef __cplusplus
}
#endif
