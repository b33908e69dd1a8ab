# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (posix threads).
# PDV_WIN_PREFIX (a CMake or environment variable) names the folder where
# scripts/windows/toolchain.sh installed Qt, SQLite, libqrencode and GoogleTest.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(PDV_MINGW_TRIPLE x86_64-w64-mingw32)

set(CMAKE_C_COMPILER ${PDV_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${PDV_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${PDV_MINGW_TRIPLE}-windres)

if(NOT PDV_WIN_PREFIX AND DEFINED ENV{PDV_WIN_PREFIX})
  set(PDV_WIN_PREFIX "$ENV{PDV_WIN_PREFIX}")
endif()
# try_compile projects see only the variables listed here.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES PDV_WIN_PREFIX)

set(CMAKE_FIND_ROOT_PATH /usr/${PDV_MINGW_TRIPLE} ${PDV_WIN_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config must read the target's .pc files, never the build machine's.
if(PDV_WIN_PREFIX)
  set(ENV{PKG_CONFIG_LIBDIR} "${PDV_WIN_PREFIX}/lib/pkgconfig")
  set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
  set(ENV{PKG_CONFIG_PATH} "")
endif()

# Qt's tools (moc, rcc, uic) come from the build machine's Qt of the same version.
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)

# Tests run through Wine (run-test.sh); scripts/windows/test.sh sets the prefix up first.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/windows/run-test.sh)
