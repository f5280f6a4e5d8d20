#!/bin/sh
# Runs a test program on the session bus that dbus-run-session made for it,
# with a gnome-keyring daemon of its own whose login keyring is unlocked, in
# a home and runtime folder of its own.
set -eu
scratch=$(mktemp -d)
keyring=
finish() {
    if [ -n "$keyring" ]; then
        kill "$keyring" 2>/dev/null || true
        wait "$keyring" 2>/dev/null || true
    fi
    rm -rf "$scratch"
}
trap finish EXIT
export HOME="$scratch/home"
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share" XDG_CACHE_HOME="$HOME/.cache"
export XDG_RUNTIME_DIR="$scratch/run"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

# In the foreground, so that it ends with the PID we hold; the forking form
# would outlive the bus. Without --unlock every write fails.
printf '%s' test-keyring-password |
    gnome-keyring-daemon --foreground --unlock --components=secrets >"$scratch/keyring.log" 2>&1 &
keyring=$!

# The bus would start a locked daemon of its own if asked before ours owns the name.
tries=0
until dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null | grep -q 'boolean true'; do
    tries=$((tries + 1))
    if [ "$tries" -gt 200 ] || ! kill -0 "$keyring" 2>/dev/null; then
        echo "with-keyring: gnome-keyring-daemon did not come up" >&2
        cat "$scratch/keyring.log" >&2
        exit 1
    fi
    sleep 0.05
done

"$@"
