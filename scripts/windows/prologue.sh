# Sourced first by test.sh, installer.sh and installer-test.sh: strict mode, the
# checkout's root as the working folder, the toolchain's settings and the Wine helpers,
# then the build brought up to date (build.sh). Sets BUILD_DIR (default build-win),
# build (its absolute path) and version (the project's).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
source scripts/windows/env.sh
source scripts/windows/wine.sh

bash scripts/windows/build.sh
BUILD_DIR=${BUILD_DIR:-build-win}
build=$PWD/$BUILD_DIR
version=$(sed -n 's/^project(pdv VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
