#!/usr/bin/env bash
# One Vapomon per user, as the user starts it, with or without a session bus:
# a second start refuses to run and touches nothing, whatever runtime folder
# it has; no lock file left behind (a crash, any content) blocks a start; a
# lock that cannot be taken refuses the start, saying why. On a bus the first
# answers the README's gdbus call. Usage: check-one-instance.sh VAPOMON (on a
# session bus of its own when there is one).
set -uo pipefail
vapomon=$1

source "$(dirname "$0")/../support/program-check.sh"
mkdir -p "$scratch/other-run"
chmod 700 "$scratch/other-run"
lock=$XDG_CONFIG_HOME/VapomonPrefs.lock

# Starts a second Vapomon with the environment given; it must refuse at once
# and write nothing.
refused() {
    local name=$1
    shift
    touch "$scratch/marker"
    # Bounded, should it run on after all; Qt's own word on a missing
    # runtime folder is no answer of Vapomon's.
    output=$(env "$@" timeout 20 "$vapomon" 2>&1)
    status=$?
    output=$(grep -v "^QStandardPaths: XDG_RUNTIME_DIR not set" <<<"$output")
    [ $status -eq 1 ] || fail "$name: the second Vapomon ended with status $status"
    [ "$output" = "Vapomon is already running" ] || fail "$name: the second Vapomon said: $output"
    written=$(find "$scratch" -type f -newer "$scratch/marker" ! -name running.err ! -name VapomonPrefs.lock)
    [ -z "$written" ] || fail "$name: the second Vapomon wrote files: $written"
    kill -0 "$running" 2>/dev/null || fail "$name: the first Vapomon did not stay"
}

start "a first start"
# A first start makes the preferences folder, as the user's alone.
mode=$(stat -c %a "$XDG_CONFIG_HOME")
[ "$mode" = 700 ] || fail "the first start made the preferences folder with mode $mode"
refused "the same runtime folder"
refused "another runtime folder" XDG_RUNTIME_DIR="$scratch/other-run"
refused "no runtime folder" -u XDG_RUNTIME_DIR
if on_bus; then
    # Other preferences, so another lock: the bus name still says who runs.
    mkdir -p "$scratch/other-config"
    refused "another preferences folder on the same bus" XDG_CONFIG_HOME="$scratch/other-config"
fi

# A holder that dies leaves its file; the kernel freed the lock with it.
stop KILL
start "after a holder killed with SIGKILL"
stop TERM

for content in "" "garbage \x01\xff" "4242\nVapomon\nanother-host\n"; do
    printf "$content" >"$lock"
    start "a lock file reading '$content'"
    stop TERM
done

# A folder where no lock can be made: a regular file in its path.
touch "$scratch/not-a-folder"
output=$(XDG_CONFIG_HOME="$scratch/not-a-folder/config" "$vapomon" 2>&1)
status=$?
[ $status -eq 1 ] || fail "with a lock that cannot be made Vapomon ended with status $status"
grep -q "cannot take the lock .*not-a-folder/config/VapomonPrefs.lock: Not a directory" <<<"$output" ||
    fail "with a lock that cannot be made Vapomon said: $output"

# A read-only preferences folder: read-only mounted where that may be done
# (root in a mount namespace of its own), else without write permission,
# which stops everyone but root.
readonly=$scratch/readonly
mkdir -p "$readonly"
reason=
if unshare --mount --propagation private true 2>/dev/null; then
    output=$(unshare --mount --propagation private -- sh -c \
        'mount --bind "$1" "$1" && mount -o remount,bind,ro "$1" && XDG_CONFIG_HOME="$1" "$2"' \
        sh "$readonly" "$vapomon" 2>&1)
    status=$?
    reason="Read-only file system"
elif [ "$(id -u)" -ne 0 ]; then
    chmod 500 "$readonly"
    output=$(XDG_CONFIG_HOME="$readonly" "$vapomon" 2>&1)
    status=$?
    reason="Permission denied"
else
    echo "skipped: a read-only folder (root, and no mount namespace can be made here)"
fi
if [ -n "$reason" ]; then
    [ $status -eq 1 ] || fail "in a read-only folder Vapomon ended with status $status"
    grep -q "cannot take the lock .*readonly/VapomonPrefs.lock: $reason" <<<"$output" ||
        fail "in a read-only folder Vapomon said: $output"
fi

report
