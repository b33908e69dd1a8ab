#!/usr/bin/env bash
# Starts the CUPS scheduler for the printing tests when it is not running.
# The tests create and remove their own raw queues with lpadmin.
set -euo pipefail

case "${1:-start}" in
  start)
    if lpstat -r 2>/dev/null | grep -q "is running"; then
      exit 0
    fi
    if [ "$(id -u)" -eq 0 ]; then SUDO=(); else SUDO=(sudo); fi
    "${SUDO[@]}" mkdir -p /run/cups
    "${SUDO[@]}" cupsd
    for _ in $(seq 1 50); do
      if lpstat -r 2>/dev/null | grep -q "is running"; then exit 0; fi
      sleep 0.1
    done
    echo "cupsd não respondeu" >&2
    exit 1
    ;;
  *)
    echo "uso: $0 start" >&2
    exit 2
    ;;
esac
