#!/usr/bin/env bash
# Sets up, builds and draws the README's screenshots into docs/screenshots, under xvfb-run.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/build.sh
BUILD_DIR=${BUILD_DIR:-build}
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
chmod 700 "$XDG_RUNTIME_DIR"
xvfb-run -a -s "-screen 0 1400x900x24" "$BUILD_DIR/tools/screenshots/pdv_screenshots" docs/screenshots
ls docs/screenshots
