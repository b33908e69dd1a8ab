#!/usr/bin/env bash
# Runs the keyboard cases of a UI test binary (suites named *Keyboard*) on a real X server,
# one process per case as CTest does: focus faults that the offscreen platform hides show
# here. Called by CTest inside xvfb-run.
set -euo pipefail
bin=$1
filter=${2:-*Keyboard*}
mapfile -t cases < <("$bin" --gtest_list_tests --gtest_filter="$filter" |
  awk '/^[^ ]/ { suite = $1 } /^  / { print suite $1 }')
if [ ${#cases[@]} -eq 0 ]; then
  echo "nenhum caso de teclado em $bin"
  exit 1
fi
export QT_QPA_PLATFORM=xcb
failed=0
for c in "${cases[@]}"; do
  if "$bin" --gtest_filter="$c" > /tmp/xvfb-case.$$.log 2>&1; then
    echo "ok   $c"
  else
    echo "FAIL $c"; cat /tmp/xvfb-case.$$.log; failed=1
  fi
done
rm -f /tmp/xvfb-case.$$.log
exit $failed
