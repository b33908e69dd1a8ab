#!/usr/bin/env bash
# Installs the Windows installer silently into a fresh Wine prefix, starts the installed
# pdv.exe on Windows' own platform plugin on a virtual X screen, checks that it opens on
# the first-access screen with its data in %APPDATA%, then uninstalls silently and checks
# that the shop's data stayed. --screenshot also copies the window's picture to
# docs/screenshots/windows-first-access.png.
source "$(dirname "$0")/prologue.sh"
bash scripts/windows/installer.sh > /dev/null
setup=$build/PDV-lumivend-$version-setup.exe
work=$build/installer-test
rm -rf "$work" && mkdir -p "$work"

fail() { echo "installer-test: $*" >&2; exit 1; }

Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp 3> "$work/display" 2> "$work/xvfb.log" &
xvfb=$!
for _ in $(seq 1 50); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=:$(cat "$work/display")
unset WAYLAND_DISPLAY QT_QPA_PLATFORM

pdv_wine_setup "$work/prefix"
app_pid=
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2> /dev/null || true
  pdv_wine_stop
  kill "$xvfb" 2> /dev/null || true
}
trap cleanup EXIT
pdv_wine_start

timeout 300 wine "$(winpath "$setup")" /S || fail "the silent install failed"
c=$WINEPREFIX/drive_c
installed="$c/Program Files/PDV - lumivend"
for f in pdv.exe pdvctl.exe uninstall.exe Qt6Widgets.dll platforms/qwindows.dll styles/qwindowsvistastyle.dll \
         translations/qtbase_pt_BR.qm LICENSE.txt THIRD-PARTY-NOTICES.txt; do
  [ -f "$installed/$f" ] || fail "not installed: $f"
done
for lnk in "$c/users/Public/Desktop/PDV - lumivend.lnk" \
           "$c/ProgramData/Microsoft/Windows/Start Menu/Programs/PDV - lumivend.lnk"; do
  [ -f "$lnk" ] || fail "no shortcut: $lnk"
done
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\br.com.lumivend.pdv'
timeout 60 wine reg query "$uninstall_key" /v DisplayName 2> /dev/null | grep -q 'PDV - lumivend' ||
  fail "not listed in Programs and Features"

# The installed program, as the shortcut starts it.
(cd "$installed" && exec timeout 300 wine pdv.exe > "$work/pdv.log" 2>&1) &
app_pid=$!
data="$c/users/${USER:-$(id -un)}/AppData/Roaming/br.com.lumivend.pdv"
window=
for _ in $(seq 1 120); do
  window=$(xdotool search --onlyvisible --name '^PDV - lumivend$' 2> /dev/null | head -n1) || true
  [ -n "$window" ] && [ -f "$data/pdv_orvalina.db" ] && break
  sleep 0.5
done
[ -n "$window" ] || { cat "$work/pdv.log" >&2; fail "the window did not appear"; }
[ -f "$data/pdv_orvalina.db" ] || fail "no database in %APPDATA%\\br.com.lumivend.pdv"
sleep 3 # the first paint
import -window root "$work/windows-first-access.png"
# No user yet: the access screen can only be the first access, and it must be drawn.
users=$(sqlite3 "file:$data/pdv_orvalina.db?mode=ro" 'SELECT count(*) FROM usuarios')
[ "$users" = 0 ] || fail "the new database has $users users"
colours=$(identify -format '%k' "$work/windows-first-access.png")
[ "$colours" -gt 50 ] || fail "the screen is blank ($colours colours)"
if [ "${1:-}" = --screenshot ]; then
  cp "$work/windows-first-access.png" docs/screenshots/windows-first-access.png
fi

kill "$app_pid" 2> /dev/null || true
timeout 60 wine taskkill /F /IM pdv.exe > /dev/null 2>&1 || true
wait "$app_pid" 2> /dev/null || true
app_pid=

# The uninstaller copies itself away and returns at once: wait for the folder to go.
timeout 120 wine "$(winpath "$installed/uninstall.exe")" /S || fail "the silent uninstall failed"
for _ in $(seq 1 120); do [ -d "$installed" ] || break; sleep 0.5; done
[ ! -d "$installed" ] || fail "left behind: $(cd "$installed" && find . -type f | head)"
[ ! -f "$c/users/Public/Desktop/PDV - lumivend.lnk" ] || fail "the desktop shortcut stayed"
! timeout 60 wine reg query "$uninstall_key" > /dev/null 2>&1 || fail "still in Programs and Features"
[ -f "$data/pdv_orvalina.db" ] || fail "the uninstaller removed the shop's data"
echo "installer-test: installed, first access shown, uninstalled; the data folder stayed ($(du -h "$setup" | cut -f1) installer)"
