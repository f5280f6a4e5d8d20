#!/usr/bin/env bash
# Usage: check-pkg-config.sh CMAKE BUILD_DIR C_COMPILER CLIENT_SOURCE
#
# Installs the library's component into a throw-away DESTDIR, then builds and
# runs a C client with nothing but what `pkg-config --cflags --libs zolm`
# gives, as a program packaged against the library would be.
set -euo pipefail

cmake=$1
build=$2
cc=$3
client=$4

destdir=$(mktemp -d)
trap 'rm -rf "$destdir"' EXIT

DESTDIR=$destdir "$cmake" --install "$build" --component ZOLM --prefix /usr >/dev/null
pc=$(find "$destdir" -name zolm.pc -print -quit)
if [ -z "$pc" ]; then
    echo "no zolm.pc was installed" >&2
    exit 1
fi
export PKG_CONFIG_PATH=$(dirname "$pc")
flags=$(pkg-config --cflags --libs zolm)
echo "pkg-config: $flags"
"$cc" -std=c17 -Wall -Wextra -Wpedantic -Werror "$client" $flags -o "$destdir/c_client"

# The sanitizer build's library pulls in the sanitizer runtime itself.
LD_LIBRARY_PATH=$(pkg-config --variable=libdir zolm) ASAN_OPTIONS=verify_asan_link_order=0 "$destdir/c_client"
