#!/usr/bin/env bash
# The program as a user starts it: it comes up, and on SIGTERM or SIGHUP (the
# terminal that started it closing) quits in order, status 0, its settings
# saved; started with SIGHUP ignored (nohup) it stays. Without Qt's GLib
# event loop it refuses to run, saying why. It runs in a home of its own, so
# no stored preferences change it, and without a session bus, whose absence
# it says once it is ready for the signals.
set -uo pipefail
vapomon=$1

source "$(dirname "$0")/../support/program-check.sh"
unset DBUS_SESSION_BUS_ADDRESS
prefs=$XDG_CONFIG_HOME/VapomonPrefs

for signal in TERM HUP; do
    rm -f "$prefs"
    start "SIG$signal" --default-signal="$signal"
    stop "$signal"
    [ $status -eq 0 ] || fail "Vapomon ended with status $status on SIG$signal"
    [ -s "$prefs" ] || fail "Vapomon saved no settings on SIG$signal"
done

# The kernel's word on what the running program does with SIGHUP (bit 0).
start "SIGHUP ignored" --ignore-signal=HUP
ignored=$(awk '/^SigIgn:/ { print $2 }' "/proc/$running/status")
[ $((0x$ignored & 1)) -eq 1 ] || fail "started with SIGHUP ignored, Vapomon no longer ignores it (SigIgn $ignored)"
stop TERM

output=$(QT_NO_GLIB=1 "$vapomon" 2>&1)
status=$?
if [ $status -eq 0 ] || ! grep -q "does not run on the GLib event loop" <<<"$output"; then
    fail "without GLib's event loop Vapomon gave status $status and said: $output"
fi

report
