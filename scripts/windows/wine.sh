# Sourced through prologue.sh: runs Windows programs under Wine, 64-bit,
# quietly, in the shop's time zone, with every Wine call bounded in time.
# Needs env.sh sourced first.

# Windows' form of a path of this machine (Wine maps the whole file system as Z:).
winpath() { local p=$1; echo "Z:${p//\//\\}"; }

# pdv_wine_setup PREFIX: the environment of the Wine calls that follow.
pdv_wine_setup() {
  export WINEPREFIX=$1 WINEARCH=win64 WINEDEBUG=${WINEDEBUG:--all}
  # Each Wine process takes its Windows time zone from TZ, and the C runtime (which Qt's
  # local time uses on Windows) reads TZ too, in Microsoft's "NAME[+-]H" form:
  # "America/Sao_Paulo" would read there as UTC. "BRT3" means UTC-3 without summer time
  # in both forms, São Paulo's rule since 2019, and Wine shows it as a UTC-3 zone.
  export TZ=BRT3
  # No .NET nor HTML engine: there is nothing to download them from, and nothing uses them.
  export WINEDLLOVERRIDES="mscoree=;mshtml=;winemenubuilder.exe="
}

# Starts the Wine server for the prefix and boots it (creating it the first time), so
# that Wine's background processes are up before anything reads a program's output:
# started later, they inherit the pipe and hold it open until they end.
pdv_wine_start() {
  mkdir -p "$WINEPREFIX"
  pdv_wine_stop # a server left by an earlier run
  timeout 60 wineserver -p
  if [ ! -f "$WINEPREFIX/.pdv-ready" ]; then
    timeout 300 wineboot -i > /dev/null 2>&1
    timeout 60 wine winecfg /v win10 > /dev/null 2>&1
    touch "$WINEPREFIX/.pdv-ready"
  else
    timeout 120 wineboot > /dev/null 2>&1
  fi
}

# Ends every Wine process of the prefix.
pdv_wine_stop() {
  timeout 60 wineserver -k 2> /dev/null || true
  timeout 60 wineserver -w 2> /dev/null || true
}

# The folders of the DLLs: Qt's, libqrencode's (its build installs the DLL in lib/) and
# the MinGW runtime's.
pdv_wine_dll_dirs() {
  echo "$PDV_WIN_PREFIX/bin" "$PDV_WIN_PREFIX/lib" \
    "$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")" /usr/x86_64-w64-mingw32/lib
}
pdv_wine_dll_path() {
  local dir path=
  for dir in $(pdv_wine_dll_dirs); do path+="${path:+;}$(winpath "$dir")"; done
  echo "$path"
}
