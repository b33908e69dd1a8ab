#!/usr/bin/env bash
# Sets up, builds and starts the application. Without a display it runs under xvfb-run.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/build.sh
BUILD_DIR=${BUILD_DIR:-build}
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "Sem tela disponível: iniciando sob xvfb-run."
  exec xvfb-run -a "$BUILD_DIR/src/app/pdv" "$@"
fi
exec "$BUILD_DIR/src/app/pdv" "$@"
