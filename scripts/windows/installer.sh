#!/usr/bin/env bash
# Builds the Windows installer $BUILD_DIR/PDV-lumivend-<version>-setup.exe (NSIS, 64-bit):
# both programs, the Qt DLLs and plugins they load, Qt's Portuguese texts, libqrencode,
# the MinGW runtime, the license and the third-party notices. BUILD_DIR as build.sh.
source "$(dirname "$0")/prologue.sh"
stage=$build/installer/stage
rm -rf "$build/installer" && mkdir -p "$stage/platforms" "$stage/styles" "$stage/translations"

cp "$build/src/app/pdv.exe" "$build/tools/pdvctl/pdvctl.exe" "$stage/"
cp "$PDV_WIN_PREFIX/plugins/platforms/qwindows.dll" "$stage/platforms/"
cp "$PDV_WIN_PREFIX/plugins/styles/qwindowsvistastyle.dll" "$stage/styles/"
cp /usr/share/qt6/translations/qtbase_pt_BR.qm "$stage/translations/"
# Qt looks for its plugins and translations beside the program.
printf '[Paths]\r\nPrefix = .\r\nPlugins = .\r\nTranslations = translations\r\n' > "$stage/qt.conf"

# Every DLL the programs and plugins need that Windows itself does not have, found where
# the toolchain put them, and the DLLs those need in turn.
read -r -a dll_dirs <<< "$(pdv_wine_dll_dirs)"
pending=("$stage"/*.exe "$stage"/platforms/*.dll "$stage"/styles/*.dll)
while [ ${#pending[@]} -gt 0 ]; do
  file=${pending[0]}
  pending=("${pending[@]:1}")
  for dll in $(x86_64-w64-mingw32-objdump -p "$file" | sed -n 's/^\s*DLL Name: //p'); do
    [ -f "$stage/$dll" ] && continue
    for dir in "${dll_dirs[@]}"; do
      if [ -f "$dir/$dll" ]; then
        cp "$dir/$dll" "$stage/"
        pending+=("$stage/$dll")
        break
      fi
    done
  done
done
find "$stage" -name '*.exe' -o -name '*.dll' | xargs x86_64-w64-mingw32-strip --strip-unneeded

sed 's/$/\r/' LICENSE > "$stage/LICENSE.txt"
python3 scripts/windows/notices.py "$stage/THIRD-PARTY-NOTICES.txt" \
  "$(ls -d "$PDV_WIN_CACHE"/src/qt6-base/qt6-base-*/)" "$(ls -d "$PDV_WIN_CACHE"/src/qrencode/qrencode-*/)"

# The uninstaller removes exactly these files, then the folders they were in.
files_nsh=$build/installer/files.nsh
{
  (cd "$stage" && find . -type f | sort) | while read -r f; do
    echo "Delete \"\$INSTDIR\\$(sed 's|^\./||; s|/|\\|g' <<<"$f")\""
  done
  (cd "$stage" && find . -mindepth 1 -type d | sort -r) | while read -r d; do
    echo "RMDir \"\$INSTDIR\\$(sed 's|^\./||; s|/|\\|g' <<<"$d")\""
  done
} > "$files_nsh"

out=$build/PDV-lumivend-$version-setup.exe
makensis -V2 -DSTAGE="$stage" -DVERSION="$version" -DOUTFILE="$out" -DFILES_NSH="$files_nsh" \
  -DSIZE_KB="$(du -sk "$stage" | cut -f1)" packaging/windows/pdv.nsi
ls -l "$out"
