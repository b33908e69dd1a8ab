#!/usr/bin/env bash
# Builds the Debian package build/pdv_<version>_amd64.deb (install it with
# `sudo apt-get install ./build/pdv_0.2.1_amd64.deb`).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/build.sh
BUILD_DIR=${BUILD_DIR:-build}
(cd "$BUILD_DIR" && cpack -G DEB)
ls "$BUILD_DIR"/pdv_*.deb
