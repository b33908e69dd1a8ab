#!/usr/bin/env bash
# Runs the real PDV on this X display (inside xvfb-run) and drives it with the keyboard as
# a cashier would: picks the only user, types the PIN, then scans each code with Enter.
# With VALE set, then opens the payment (F12) and applies that store credit (F5).
# Writes the PDV's process id to $2 and waits for the PDV to end (the test kills it).
# usage: [VALE=<code>] pdv-com-carrinho.sh <pdv> <pidfile> <pin> <code>...
set -euo pipefail
app=$1; pidfile=$2; pin=$3; shift 3
QT_QPA_PLATFORM=xcb "$app" &
pid=$!
echo "$pid" > "$pidfile"
win=$(xdotool search --sync --onlyvisible --pid "$pid" | head -n 1)
xdotool windowfocus "$win"
sleep 2                      # the list of users is read
xdotool key Tab space        # the only user's button
sleep 1
xdotool type --delay 40 "$pin"
xdotool key Return
sleep 2                      # the sale screen, with the cursor in the product search
for code in "$@"; do
  xdotool type --delay 20 "$code"
  xdotool key Return
  sleep 0.7
done
if [ -n "${VALE:-}" ]; then
  xdotool key F12
  sleep 1.5
  xdotool key F5
  xdotool type --delay 20 "$VALE"
  xdotool key Return
fi
wait "$pid"
