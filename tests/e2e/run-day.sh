#!/usr/bin/env bash
# Runs the day at the counter: a private D-Bus session with the accessibility bus, a
# virtual X screen whose frame buffer is kept for screenshots, and the Python driver.
# usage: run-day.sh <pdv executable> <folder for the log, screenshot and tree>
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
app=$(realpath "$1")
out=$(realpath -m "$2")
mkdir -p "$out"
fb=$(mktemp -d)
trap 'rm -rf "$fb"' EXIT
export PDV_E2E_FBDIR=$fb
# The system Python carries the accessibility bindings (python3-pyatspi).
exec dbus-run-session -- bash -c '
  /usr/libexec/at-spi-bus-launcher --launch-immediately &
  launcher=$!
  xvfb-run -a -s "-screen 0 1280x800x24 -fbdir $0" /usr/bin/python3 "$1/day_at_counter.py" "$2" "$3"
  rc=$?
  kill $launcher 2>/dev/null
  exit $rc' "$fb" "$here" "$app" "$out"
