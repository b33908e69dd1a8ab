#!/usr/bin/env bash
# Builds the Windows cross toolchain from Debian's packages and source packages: Qt (the
# modules the program uses), the SQLite amalgamation, libqrencode and GoogleTest for
# x86_64-w64-mingw32, into $PDV_WIN_PREFIX (see env.sh). Does nothing when that prefix is
# complete; after an interruption it starts again where it stopped (each part has a stamp,
# and Ninja resumes the Qt build). Takes about an hour of one core the first time.
# JOBS (default 1) sets the build's parallelism.
set -euo pipefail
shopt -s inherit_errexit
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
source "$here/env.sh"
JOBS=${JOBS:-1}

if [ -f "$PDV_WIN_COMPLETE" ]; then
  echo "Windows toolchain already built: $PDV_WIN_PREFIX"
  exit 0
fi

src=$PDV_WIN_CACHE/src
work=$PDV_WIN_CACHE/build-$(basename "$PDV_WIN_PREFIX")
stamps=$PDV_WIN_PREFIX/.stamps
mkdir -p "$src" "$work" "$stamps"
toolchain_file=$root/cmake/mingw-w64-x86_64.cmake
started=$SECONDS
step() { echo "== $* ($(( (SECONDS - started) / 60 )) min)"; }
done_already() { [ -f "$stamps/$1" ]; }
mark_done() { touch "$stamps/$1"; }

if [ "$(id -u)" -eq 0 ]; then SUDO=(); else SUDO=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
apt_get() { "${SUDO[@]}" apt-get -o DPkg::Lock::Timeout=1200 "$@"; }

if ! done_already packages; then
  step "Debian packages"
  # The Debian sources of the bundled libraries come from the same archive as the binaries.
  if ! grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ && ! grep -qs '^deb-src' /etc/apt/sources.list; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
      "${SUDO[@]}" tee /etc/apt/sources.list.d/pdv-deb-src.sources > /dev/null
  fi
  apt_get update -q
  apt_get install -y -q --no-install-recommends \
    g++-mingw-w64-x86-64-posix mingw-w64-tools binutils-mingw-w64-x86-64 \
    wine wine64 nsis dpkg-dev cmake ninja-build pkg-config tcl \
    qt6-base-dev qt6-base-dev-tools qt6-translations-l10n googletest \
    xvfb xauth x11-apps imagemagick cups cups-client cups-bsd
  mark_done packages
fi

# apt-get source NAME into its own folder, Debian's patches applied; prints the unpacked
# tree. Where the archive has only the upstream tarball (seen for qrencode, whose
# packaging part was missing), that is unpacked as it is.
debian_source() {
  local name=$1 upstream=$2 dir=$src/$1
  if [ ! -f "$dir/.unpacked" ]; then
    rm -rf "$dir" && mkdir -p "$dir"
    (cd "$dir" && apt_get source -q --download-only "$name" > apt-source.log 2>&1) || true
    if ls "$dir"/*.debian.tar.* > /dev/null 2>&1; then
      (cd "$dir" && dpkg-source -x ./*.dsc > dpkg-source.log)
    elif ls "$dir"/*.orig.tar.* > /dev/null 2>&1; then
      tar -xf "$dir"/*.orig.tar.* -C "$dir"
    else
      echo "apt-get source $name failed; see $dir/apt-source.log" >&2
      exit 1
    fi
    touch "$dir/.unpacked"
  fi
  local tree
  tree=$(find "$dir" -mindepth 1 -maxdepth 1 -type d -name "*-$upstream*" | head -n1)
  [ -n "$tree" ] || { echo "apt-get source $name did not give version $upstream" >&2; exit 1; }
  echo "$tree"
}

# Applies a patch of patches/ to a source tree once (a tree that has it is left alone).
apply_patch() {
  local tree=$1 patch=$here/patches/$2
  if ! patch -d "$tree" -p1 -R --dry-run -s -f < "$patch" > /dev/null 2>&1; then
    patch -d "$tree" -p1 -s -f < "$patch"
  fi
}

cross_cmake() {
  cmake -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain_file" -DPDV_WIN_PREFIX="$PDV_WIN_PREFIX" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PDV_WIN_PREFIX" "$@"
}

if ! done_already sqlite; then
  step "SQLite $PDV_WIN_SQLITE_VERSION (amalgamation)"
  tree=$(debian_source sqlite3 "$PDV_WIN_SQLITE_VERSION")
  b=$work/sqlite && mkdir -p "$b"
  if [ ! -f "$b/sqlite3.c" ]; then
    (cd "$b" && "$tree/configure" --disable-tcl > configure.log && make sqlite3.c > make.log)
  fi
  x86_64-w64-mingw32-gcc-posix "${PDV_WIN_SQLITE_FLAGS[@]}" -c "$b/sqlite3.c" -o "$b/sqlite3.o"
  mkdir -p "$PDV_WIN_PREFIX/lib" "$PDV_WIN_PREFIX/include"
  rm -f "$PDV_WIN_PREFIX/lib/libsqlite3.a"
  x86_64-w64-mingw32-ar rcs "$PDV_WIN_PREFIX/lib/libsqlite3.a" "$b/sqlite3.o"
  cp "$b/sqlite3.h" "$tree/src/sqlite3ext.h" "$PDV_WIN_PREFIX/include/" 2>/dev/null ||
    cp "$b/sqlite3.h" "$PDV_WIN_PREFIX/include/"
  mark_done sqlite
fi

if ! done_already qrencode; then
  step "libqrencode $PDV_WIN_QRENCODE_VERSION"
  tree=$(debian_source qrencode "$PDV_WIN_QRENCODE_VERSION")
  # A DLL, so the LGPL library stays replaceable in the installed program.
  cross_cmake -S "$tree" -B "$work/qrencode" -DBUILD_SHARED_LIBS=ON -DWITH_TOOLS=OFF \
    -DWITH_TESTS=OFF -DWITHOUT_PNG=ON > "$work/qrencode.log"
  cmake --build "$work/qrencode" -j "$JOBS" >> "$work/qrencode.log"
  cmake --install "$work/qrencode" >> "$work/qrencode.log"
  mark_done qrencode
fi

if ! done_already gtest; then
  step "GoogleTest $PDV_WIN_GTEST_VERSION"
  installed=$(dpkg-query -W -f='${Version}' googletest)
  case $installed in "$PDV_WIN_GTEST_VERSION"*) ;; *)
    echo "googletest is $installed, expected $PDV_WIN_GTEST_VERSION" >&2; exit 1;; esac
  cross_cmake -S /usr/src/googletest -B "$work/gtest" -DBUILD_GMOCK=ON -DBUILD_SHARED_LIBS=OFF \
    > "$work/gtest.log"
  cmake --build "$work/gtest" -j "$JOBS" >> "$work/gtest.log"
  cmake --install "$work/gtest" >> "$work/gtest.log"
  mark_done gtest
fi

if ! done_already qtbase; then
  step "Qt $PDV_WIN_QT_VERSION (qtbase; the longest part)"
  tree=$(debian_source qt6-base "$PDV_WIN_QT_VERSION")
  # Built without OpenGL and Direct2D, Qt 6.4.2's windows platform plugin still calls
  # code that those leave out (dynamic OpenGL, the DirectWrite font database).
  apply_patch "$tree" qtbase-windows-plugin-without-opengl-direct2d.patch
  if [ ! -f "$work/qtbase/build.ninja" ]; then
    cross_cmake -S "$tree" -B "$work/qtbase" "${PDV_WIN_QT_FLAGS[@]}" > "$work/qtbase-configure.log"
  fi
  cmake --build "$work/qtbase" -j "$JOBS" > "$work/qtbase-build.log"
  cmake --install "$work/qtbase" > "$work/qtbase-install.log"
  mark_done qtbase
fi

{
  echo "Built $(date -u +%FT%TZ) in $(( (SECONDS - started) / 60 )) min"
  for p in qt6-base sqlite3 qrencode; do
    echo "$p: $(cat "$src/$p"/*.dsc 2>/dev/null | sed -n 's/^Version: //p' | head -n1)"
  done
  echo "googletest: $(dpkg-query -W -f='${Version}' googletest)"
  echo "mingw-w64 g++: $(dpkg-query -W -f='${Version}' g++-mingw-w64-x86-64-posix)"
} > "$PDV_WIN_PREFIX/VERSIONS"
touch "$PDV_WIN_COMPLETE"
step "done: $PDV_WIN_PREFIX"
