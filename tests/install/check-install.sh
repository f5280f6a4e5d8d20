#!/usr/bin/env bash
# What `cmake --install` puts where, into a throw-away DESTDIR: the program,
# the driver library, and the desktop's menu entry with its icon in their
# XDG places. Usage: check-install.sh BUILD_DIR
set -uo pipefail
build_dir=$1

destdir=$(mktemp -d "${TMPDIR:-/tmp}/vapomon-install.XXXXXX")
trap 'rm -rf "$destdir"' EXIT
if ! DESTDIR=$destdir cmake --install "$build_dir" --prefix /usr >"$destdir.log" 2>&1; then
    cat "$destdir.log"
    rm -f "$destdir.log"
    exit 1
fi
rm -f "$destdir.log"

failures=0
for file in usr/bin/Vapomon usr/share/applications/org.vapomon.Vapomon.desktop \
    usr/share/icons/hicolor/scalable/apps/org.vapomon.Vapomon.svg; do
    if [ ! -s "$destdir/$file" ]; then
        echo "FAILED: /$file was not installed"
        failures=$((failures + 1))
    fi
done
if ! find "$destdir/usr" -name 'libZOLM.so.1' | grep -q .; then
    echo "FAILED: libZOLM.so.1 was not installed"
    failures=$((failures + 1))
fi

entry=$destdir/usr/share/applications/org.vapomon.Vapomon.desktop
if [ -e "$entry" ]; then
    # The entry starts the installed program and names the installed icon.
    grep -qx 'Exec=Vapomon' "$entry" || { echo "FAILED: the entry does not start Vapomon"; failures=$((failures + 1)); }
    grep -qx 'Icon=org.vapomon.Vapomon' "$entry" || { echo "FAILED: the entry names another icon"; failures=$((failures + 1)); }
    if command -v desktop-file-validate >/dev/null; then
        desktop-file-validate "$entry" || failures=$((failures + 1))
    fi
fi
icon=$destdir/usr/share/icons/hicolor/scalable/apps/org.vapomon.Vapomon.svg
if [ -e "$icon" ] && ! grep -q '<svg' "$icon"; then
    echo "FAILED: the icon is no SVG"
    failures=$((failures + 1))
fi

if [ $failures -ne 0 ]; then
    exit 1
fi
echo "1 passed, 0 failed"
