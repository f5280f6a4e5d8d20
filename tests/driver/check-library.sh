#!/usr/bin/env bash
# Each build of the library exports the four functions and nothing else,
# under the SONAME libZOLM.so.1.
set -euo pipefail

expected=$'GetDylibVersion\nGetZOLMHandle\nReleaseZOLMHandle\nSampleZOLM'
status=0
for library in "$@"; do
    exported=$(nm -D --defined-only "$library" | awk '$2 ~ /^[TDBRVW]$/ { sub(/@.*/, "", $3); print $3 }' | sort -u)
    if [ "$exported" != "$expected" ]; then
        echo "$library exports:"; echo "$exported"
        status=1
    fi
    soname=$(objdump -p "$library" | awk '$1 == "SONAME" { print $2 }')
    if [ "$soname" != "libZOLM.so.1" ]; then
        echo "$library has SONAME '$soname'"
        status=1
    fi
done
exit $status
