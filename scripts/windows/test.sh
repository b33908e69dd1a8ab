#!/usr/bin/env bash
# Builds for Windows (build.sh) and runs the tests under Wine: the core tests, the UI
# tests on the offscreen platform, and printing through winspool to a real CUPS raw queue
# (raw-queue.py keeps each job's bytes). The tests run one at a time: on Windows they
# share the registry's preferences (HKEY_CURRENT_USER) and the one test queue.
# Extra arguments go to ctest (-L pdv_core_tests: only the core tests).
source "$(dirname "$0")/prologue.sh"
run=$build/wine-run
rm -rf "$run" && mkdir -p "$run/jobs" "$run/home/AppData/Roaming" "$run/home/Downloads"

# Left out under Wine: a ctest name pattern, then why.
excluded=(
  "Application.StartsUnderXvfbWithoutWarnings  starts the window through xvfb-run, a Linux program"
  "SpoolerTest.QueueDefaultsAddNoCopiesNorBannerPages  changes the queue with lpadmin, which Windows cannot run"
  "SpoolerSemFilas.  needs a spooler without queues; under Wine the test queue is always there"
  "ConfiguracoesSemImpressoras.  needs a spooler without queues; under Wine the test queue is always there"
  "PreferenceStore.  reads the Linux preferences file; Windows keeps them in the registry"
  "DateText.DaysAroundClockChangesKeepEveryInstant  needs São Paulo's summer time before 2019; Wine's zone here is UTC-3 without it"
  "ExportCsvTest.UnwritableDownloadsFolderIsReported  a file in place of Downloads: Windows then answers no Downloads folder, a failure before any write (Csv.ExportSavesTodaysFileAndTellsWhere covers it)"
  "VendaCheckoutTest.ALockedDatabaseKeepsEverythingTypedAndTheRetryRecordsOnce  holds the lock with the sqlite3 command-line program, which the Windows build does not have"
  "BackupTest.WritesTodaysCompleteCopyOnceADay  puts a quote in the data folder through XDG_DATA_HOME, which Windows does not read"
  "AutorizacaoInterrompida.  starts and kills a child up to 50 times, timed in milliseconds; Wine's process start-up alone outlasts most of those lives"
)

bash scripts/test-printer.sh start
queue=pdv_wine_testes
python3 scripts/windows/raw-queue.py "$queue" "$run/jobs" "$run/queue-ready" > "$run/raw-queue.log" 2>&1 &
helper=$!
cleanup() {
  [ -z "${ctest_pid:-}" ] || kill "$ctest_pid" 2> /dev/null || true
  kill "$helper" 2> /dev/null && wait "$helper" 2> /dev/null || true
  pdv_wine_stop
}
trap cleanup EXIT
trap 'exit 143' TERM INT
for _ in $(seq 1 100); do
  [ -f "$run/queue-ready" ] && break
  kill -0 "$helper" 2> /dev/null || { cat "$run/raw-queue.log" >&2; exit 1; }
  sleep 0.1
done

unset DISPLAY WAYLAND_DISPLAY
# Wine hands the Windows programs a Unix QT_* variable only as WINEQT_*.
# A GUI program (pdv.exe) has no console: without QT_FORCE_STDERR_LOGGING Qt's warnings
# would go to the debugger channel instead of the standard error the tests read.
export WINEQT_FORCE_STDERR_LOGGING=1
# The offscreen platform on Windows reads fonts from a folder (Qt ships none): DejaVu,
# the Linux tests' font.
export WINEQT_QPA_FONTDIR
WINEQT_QPA_FONTDIR=$(winpath /usr/share/fonts/truetype/dejavu)
pdv_wine_setup "$build/wineprefix"
export WINEPATH WINEQT_PLUGIN_PATH PDV_TEST_HOME PDV_TEST_RAW_QUEUE=$queue PDV_TEST_RAW_JOBS
WINEPATH=$(pdv_wine_dll_path)
WINEQT_PLUGIN_PATH=$(winpath "$PDV_WIN_PREFIX/plugins")
PDV_TEST_HOME=$(winpath "$run/home")
PDV_TEST_RAW_JOBS=$(winpath "$run/jobs")
pdv_wine_start
# The known folders follow PDV_TEST_HOME, which every test gives a folder of its own
# (tests/support/core/TempHome.cpp): real SHGetKnownFolderPath lookups, private folders.
if [ ! -f "$WINEPREFIX/.pdv-test-folders" ]; then
  shell_folders='HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\User Shell Folders'
  timeout 60 wine reg add "$shell_folders" /v AppData /t REG_EXPAND_SZ \
    /d '%PDV_TEST_HOME%\AppData\Roaming' /f > /dev/null
  timeout 60 wine reg add "$shell_folders" /v '{374DE290-123F-4565-9164-39C4925E467B}' /t REG_EXPAND_SZ \
    /d '%PDV_TEST_HOME%\Downloads' /f > /dev/null
  touch "$WINEPREFIX/.pdv-test-folders"
fi

for e in "${excluded[@]}"; do echo "left out: ${e%%  *} (${e#*  })"; done
patterns=("${excluded[@]%%  *}")
exclude_regex=$(IFS='|'; echo "${patterns[*]}")
ctest_args=(--test-dir "$BUILD_DIR" --output-on-failure --timeout 180)
[ -n "$exclude_regex" ] && ctest_args+=(-E "$exclude_regex")
# In the background, so that a TERM (CI's time limit) reaches the cleanup at once.
timeout 2400 ctest "${ctest_args[@]}" "$@" &
ctest_pid=$!
wait "$ctest_pid"
