#!/usr/bin/env bash
# Sets up the machine (Debian packages) and builds everything with Ninja and ccache.
# BUILD_DIR (default: build) picks the build folder.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

BUILD_DIR=${BUILD_DIR:-build}
export CCACHE_DIR=${CCACHE_DIR:-$PWD/.ccache}
# Precompiled headers need these for ccache to reuse results; the base folder lets
# several checkouts share one cache.
export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD}
export CCACHE_NOHASHDIR=1
werror=OFF
if [ "${CI:-}" = "true" ]; then werror=ON; fi

if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPDV_WERROR=$werror
else
  cmake "$BUILD_DIR" -DPDV_WERROR=$werror > /dev/null
fi
cmake --build "$BUILD_DIR" --parallel "$(nproc)"
