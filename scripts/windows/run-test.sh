#!/usr/bin/env bash
# CTest's emulator for the Windows test programs (cmake/mingw-w64-x86_64.cmake): runs one
# under Wine with its output in a file and streams that file until the program ends.
# A program a test starts that outlives it keeps Wine's standard error, whatever handles
# it was given (Wine writes its own messages there): Wine's explorer.exe, which the
# file reveal after an export starts and which never ends without a display, held CTest's
# pipe that way, and CTest waited for it until the case's time-out.
out=$(mktemp "${TMPDIR:-/tmp}/pdv-wine-test.XXXXXX")
trap 'rm -f "$out"' EXIT
wine "$@" > "$out" 2>&1 &
pid=$!
tail -s 0.05 --pid="$pid" -n +1 -f "$out"
wait "$pid"
