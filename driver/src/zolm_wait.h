#pragma once

/* The run loop's answer when a slice ran out its time. */
enum { ZOLM_RUN_LOOP_TIMED_OUT = 3 };

/* Runs the calling thread's default main context for one slice of 0.1 s,
 * dispatching whatever becomes ready (the device's reports and removal, the
 * caller's timers and events) without returning early. Returns the run
 * loop's result, ZOLM_RUN_LOOP_TIMED_OUT. */
int zolm_wait_slice(void);
