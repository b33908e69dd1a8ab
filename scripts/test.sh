#!/usr/bin/env bash
# Sets up, builds and runs every test: unit, integration (real SQLite files, a real
# CUPS raw queue) and UI tests (real widgets, offscreen).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/build.sh
bash scripts/test-printer.sh start
BUILD_DIR=${BUILD_DIR:-build}
ctest --test-dir "$BUILD_DIR" --output-on-failure --parallel "$(nproc)" "$@"
