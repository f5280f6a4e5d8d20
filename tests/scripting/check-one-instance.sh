#!/usr/bin/env bash
# The program as a user starts it, twice: the second refuses to run, with or
# without a session bus, and touches nothing; on a bus the first answers the
# README's gdbus call. Usage: check-one-instance.sh VAPOMON (on a session bus
# of its own when there is one).
set -uo pipefail
vapomon=$1

scratch=$(mktemp -d "${TMPDIR:-/tmp}/vapomon-instance.XXXXXX")
first=
finish() {
    if [ -n "$first" ]; then
        kill "$first" 2>/dev/null
        wait "$first" 2>/dev/null
    fi
    rm -rf "$scratch"
}
trap finish EXIT
export HOME=$scratch/home XDG_CONFIG_HOME=$scratch/home/.config XDG_RUNTIME_DIR=$scratch/run
mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
failures=0
fail() {
    echo "FAILED: $*"
    failures=$((failures + 1))
}

"$vapomon" 2>"$scratch/first.err" &
first=$!
for _ in $(seq 100); do
    [ -e "$XDG_RUNTIME_DIR/org.vapomon.Vapomon.lock" ] && break
    sleep 0.1
done

if [ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
    answer=
    for _ in $(seq 50); do
        answer=$(gdbus call --session --dest org.vapomon.Vapomon --object-path /org/vapomon/Vapomon \
            --method org.vapomon.Vapomon.misc.degc 2>/dev/null) && break
        sleep 0.1
    done
    [ "$answer" = "(-999.99000000000001,)" ] || fail "the first Vapomon answered degc with '$answer'"
else
    for _ in $(seq 50); do
        grep -q "no session bus" "$scratch/first.err" && break
        sleep 0.1
    done
    count=$(grep -c "no session bus" "$scratch/first.err")
    [ "$count" = 1 ] || fail "without a bus the first Vapomon said $count times that there is none: $(cat "$scratch/first.err")"
fi

touch "$scratch/marker"
output=$("$vapomon" 2>&1)
status=$?
[ $status -eq 1 ] || fail "the second Vapomon ended with status $status"
[ "$output" = "Vapomon is already running" ] || fail "the second Vapomon said: $output"
written=$(find "$HOME" "$XDG_RUNTIME_DIR" -newer "$scratch/marker")
[ -z "$written" ] || fail "the second Vapomon wrote files: $written"
kill -0 "$first" 2>/dev/null || fail "the first Vapomon did not stay"

if [ $failures -ne 0 ]; then
    exit 1
fi
echo "1 passed, 0 failed"
