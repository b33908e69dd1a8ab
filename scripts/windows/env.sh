# Sourced by the scripts of this folder and by .ci/run: versions, flags and the folder of
# the Windows cross toolchain. The folder's name carries the versions and a digest of the
# flags, so changing either builds a new toolchain beside the old one.
PDV_WIN_TRIPLE=x86_64-w64-mingw32
PDV_WIN_QT_VERSION=6.4.2
PDV_WIN_SQLITE_VERSION=3.40.1
PDV_WIN_QRENCODE_VERSION=4.1.1
PDV_WIN_GTEST_VERSION=1.12.1

# Only what the program and its tests use: Core, Gui, Widgets, Concurrent, Test, the
# windows and offscreen platforms and the windowsvista style. Debian's source drops the
# Wintab headers, hence no tablet events.
PDV_WIN_QT_FLAGS=(
  -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_xml=OFF -DFEATURE_printsupport=OFF
  -DFEATURE_opengl=OFF -DFEATURE_dbus=OFF -DFEATURE_vulkan=OFF -DFEATURE_direct2d=OFF
  -DFEATURE_tabletevent=OFF -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF -DFEATURE_ico=OFF
  -DFEATURE_zstd=OFF -DFEATURE_openssl=OFF
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DBUILD_SHARED_LIBS=ON
)
# The Linux build uses Debian's libsqlite3, which has FTS5 (the trigram search needs it).
PDV_WIN_SQLITE_FLAGS=(
  -O2 -DSQLITE_THREADSAFE=1 -DSQLITE_ENABLE_FTS5 -DSQLITE_ENABLE_FTS3
  -DSQLITE_ENABLE_FTS3_PARENTHESIS -DSQLITE_ENABLE_RTREE -DSQLITE_ENABLE_COLUMN_METADATA
  -DSQLITE_ENABLE_DBSTAT_VTAB -DSQLITE_ENABLE_MATH_FUNCTIONS -DSQLITE_SECURE_DELETE
  -DSQLITE_MAX_VARIABLE_NUMBER=250000
)

pdv_win_digest=$(printf '%s\n' "${PDV_WIN_QT_FLAGS[@]}" "${PDV_WIN_SQLITE_FLAGS[@]}" | sha256sum | cut -c1-10)
PDV_WIN_CACHE=${PDV_WIN_CACHE:-$HOME/.cache/pdv-win}
PDV_WIN_PREFIX=$PDV_WIN_CACHE/qt$PDV_WIN_QT_VERSION-sqlite$PDV_WIN_SQLITE_VERSION-qrencode$PDV_WIN_QRENCODE_VERSION-gtest$PDV_WIN_GTEST_VERSION-$pdv_win_digest
export PDV_WIN_PREFIX
# Written last by toolchain.sh: its presence means every part is installed.
PDV_WIN_COMPLETE=$PDV_WIN_PREFIX/.complete
