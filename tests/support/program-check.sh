# Sourced by the shell checks that start the program as its user does. It
# gives them a throw-away home with a runtime folder of its own, so that no
# stored preferences change the program; counts failures (fail) and ends with
# the closing line (report); starts the program in the background and waits
# until it is up (start); and kills what still runs when the check ends.
# Needs vapomon, the program's path.

scratch=$(mktemp -d "${TMPDIR:-/tmp}/vapomon-check.XXXXXX")
running=
finish() {
    if [ -n "$running" ]; then
        kill -KILL "$running" 2>/dev/null
        wait "$running" 2>/dev/null
    fi
    rm -rf "$scratch"
}
trap finish EXIT
export HOME=$scratch/home XDG_CONFIG_HOME=$scratch/home/.config XDG_RUNTIME_DIR=$scratch/run
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

failures=0
fail() {
    echo "FAILED: $*"
    failures=$((failures + 1))
}

report() {
    if [ $failures -ne 0 ]; then
        exit 1
    fi
    echo "1 passed, 0 failed"
}

on_bus() { [ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ]; }

# start CASE [ENV-OPTION...]: the program in the background (its pid in
# running, its stderr in $scratch/running.err), up once on a bus its degc
# answers, and without one it has said so, once.
start() {
    local name=$1
    shift
    env "$@" "$vapomon" 2>"$scratch/running.err" &
    running=$!
    if on_bus; then
        answer=
        for _ in $(seq 100); do
            answer=$(gdbus call --session --dest org.vapomon.Vapomon --object-path /org/vapomon/Vapomon \
                --method org.vapomon.Vapomon.misc.degc 2>/dev/null) && break
            kill -0 "$running" 2>/dev/null || break
            sleep 0.1
        done
        [ "$answer" = "(-999.99000000000001,)" ] ||
            fail "$name: Vapomon answered degc with '$answer': $(cat "$scratch/running.err")"
    else
        for _ in $(seq 100); do
            grep -q "no session bus" "$scratch/running.err" && break
            kill -0 "$running" 2>/dev/null || break
            sleep 0.1
        done
        count=$(grep -c "no session bus" "$scratch/running.err")
        [ "$count" = 1 ] ||
            fail "$name: without a bus Vapomon said $count times that there is none: $(cat "$scratch/running.err")"
    fi
}

# stop SIGNAL: ends the program started, its exit status in status.
stop() {
    kill "-$1" "$running" 2>/dev/null
    wait "$running"
    status=$?
    running=
}
