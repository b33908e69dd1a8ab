#!/usr/bin/env bash
# Builds pdv.exe, pdvctl.exe and the test programs for 64-bit Windows with the cross
# toolchain of toolchain.sh (which must have run once on this machine), warnings as
# errors. BUILD_DIR (default: build-win) picks the build folder.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/windows/env.sh

if [ ! -f "$PDV_WIN_COMPLETE" ]; then
  echo "Windows: toolchain not built; scripts/windows/toolchain.sh" >&2
  exit 1
fi

BUILD_DIR=${BUILD_DIR:-build-win}
# One cache for every checkout on the machine (CI builds a fresh clone each time).
export CCACHE_DIR=${CCACHE_DIR:-$PDV_WIN_CACHE/ccache}
export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD}
export CCACHE_NOHASHDIR=1

if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" -DPDV_WIN_PREFIX="$PDV_WIN_PREFIX" \
    -DCMAKE_BUILD_TYPE=Release -DPDV_WERROR=ON -DPDV_BUILD_BENCH=OFF -DPDV_BUILD_SCREENSHOTS=OFF
fi
cmake --build "$BUILD_DIR" --parallel "${JOBS:-$(nproc)}"
