#!/usr/bin/env bash
# The program as a user starts it: it comes up, and on SIGTERM or SIGHUP (the
# terminal that started it closing) quits in order, status 0, its settings
# saved; started with SIGHUP ignored (nohup) it stays. Without Qt's GLib
# event loop it refuses to run, saying why. It runs in a home of its own, so
# no stored preferences change it, and without a session bus, whose absence
# it says once it is ready for the signals.
set -uo pipefail
vapomon=$1

home=$(mktemp -d "${TMPDIR:-/tmp}/vapomon-home.XXXXXX")
running=
finish() {
    if [ -n "$running" ]; then
        kill -KILL "$running" 2>/dev/null
        wait "$running" 2>/dev/null
    fi
    rm -rf "$home"
}
trap finish EXIT
export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_RUNTIME_DIR=$home/run
mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
prefs=$XDG_CONFIG_HOME/VapomonPrefs
failures=0
fail() {
    echo "FAILED: $*"
    failures=$((failures + 1))
}

# Starts Vapomon in the background with the signal options of env given,
# and waits until it is up.
start() {
    rm -f "$prefs"
    env -u DBUS_SESSION_BUS_ADDRESS "$@" "$vapomon" 2>"$home/err" &
    running=$!
    for _ in $(seq 100); do
        grep -q "no session bus" "$home/err" && return
        kill -0 "$running" 2>/dev/null || break
        sleep 0.1
    done
    fail "Vapomon did not come up: $(cat "$home/err")"
}

for signal in TERM HUP; do
    start --default-signal="$signal"
    kill "-$signal" "$running"
    wait "$running"
    status=$?
    running=
    [ $status -eq 0 ] || fail "Vapomon ended with status $status on SIG$signal"
    [ -s "$prefs" ] || fail "Vapomon saved no settings on SIG$signal"
done

# The kernel's word on what the running program does with SIGHUP (bit 0).
start --ignore-signal=HUP
ignored=$(awk '/^SigIgn:/ { print $2 }' "/proc/$running/status")
[ $((0x$ignored & 1)) -eq 1 ] || fail "started with SIGHUP ignored, Vapomon no longer ignores it (SigIgn $ignored)"
kill -TERM "$running"
wait "$running"
running=

output=$(QT_NO_GLIB=1 "$vapomon" 2>&1)
status=$?
if [ $status -eq 0 ] || ! grep -q "does not run on the GLib event loop" <<<"$output"; then
    fail "without GLib's event loop Vapomon gave status $status and said: $output"
fi

if [ $failures -ne 0 ]; then
    exit 1
fi
echo "1 passed, 0 failed"
