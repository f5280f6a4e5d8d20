#!/usr/bin/env bash
# The program as a user starts it: it comes up, and quits in order (status 0)
# on SIGTERM; without Qt's GLib event loop it refuses to run, saying why. It
# runs in a home of its own, so no stored preferences change it.
set -uo pipefail
vapomon=$1

home=$(mktemp -d "${TMPDIR:-/tmp}/vapomon-home.XXXXXX")
trap 'rm -rf "$home"' EXIT
# A runtime folder of its own too: the one-instance lock lives there.
export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_RUNTIME_DIR=$home/run
mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

timeout --preserve-status -s TERM 2 "$vapomon"
status=$?
if [ $status -ne 0 ]; then
    echo "Vapomon ended with status $status on SIGTERM"
    exit 1
fi

output=$(QT_NO_GLIB=1 "$vapomon" 2>&1)
status=$?
if [ $status -eq 0 ] || ! grep -q "does not run on the GLib event loop" <<<"$output"; then
    echo "without GLib's event loop Vapomon gave status $status and said: $output"
    exit 1
fi
echo "1 passed, 0 failed"
