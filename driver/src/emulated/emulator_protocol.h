/*
 * The wire format between the emulated-sensor backend and zolm-emulator.
 *
 * Each sensor is a Unix SOCK_SEQPACKET socket; every packet is one
 * ZOLMEmulatorMessage. The type tells the kinds apart, so an acknowledgement
 * is never taken for an input report or the reverse.
 *
 *   emulator -> library  ACCEPTED  first packet of a connection: the sensor is open
 *   emulator -> library  REFUSED   the sensor cannot be opened, status the errno (EBUSY:
 *                                  held by another connection, EACCES: access denied);
 *                                  it then closes
 *   library  -> emulator FEATURE   a feature report: data[0] report ID, data[1..2] command
 *   emulator -> library  ACK       answer to FEATURE: status 0, or the errno of a refusal
 *   emulator -> library  INPUT     an input report of `length` bytes
 *
 * Unplugging is the emulator closing the connection: the library sees a
 * hang-up on the socket, as it would on a hidraw node.
 */
#pragma once

#include <stdint.h>

enum {
    ZOLM_EMULATOR_ACCEPTED = 'a',
    ZOLM_EMULATOR_REFUSED = 'r',
    ZOLM_EMULATOR_FEATURE = 'f',
    ZOLM_EMULATOR_ACK = 'k',
    ZOLM_EMULATOR_INPUT = 'i'
};

enum { ZOLM_EMULATOR_DATA_MAX = 16 };

typedef struct ZOLMEmulatorMessage {
    uint8_t type;
    uint8_t status;
    uint8_t length; /* bytes of data in use */
    uint8_t data[ZOLM_EMULATOR_DATA_MAX];
} ZOLMEmulatorMessage;

/* The feature report ID and command length the sensor speaks. */
enum { ZOLM_FEATURE_REPORT_ID = 1, ZOLM_COMMAND_SIZE = 2 };
