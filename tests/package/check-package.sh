#!/usr/bin/env bash
# Builds the Debian package from the test build and checks what a fresh machine gets:
# the two programs, the desktop entry, the icons, the license and the declared dependencies.
set -euo pipefail
build=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
(cd "$build" && cpack -G DEB -B "$out" > "$out/cpack.log" 2>&1) || { cat "$out/cpack.log"; exit 1; }
deb=$(ls "$out"/pdv_*_amd64.deb)
contents=$(dpkg-deb -c "$deb")
fail=0
for path in ./usr/bin/pdv ./usr/bin/pdvctl ./usr/share/applications/br.com.lumivend.pdv.desktop \
            ./usr/share/icons/hicolor/48x48/apps/br.com.lumivend.pdv.png \
            ./usr/share/icons/hicolor/256x256/apps/br.com.lumivend.pdv.png \
            ./usr/share/doc/pdv/copyright; do
  grep -q " $path\$" <<<"$contents" || { echo "falta no pacote: $path"; fail=1; }
done
depends=$(dpkg-deb -f "$deb" Depends)
for dep in libqt6widgets6 libqt6core6 libsqlite3-0 libssl3 libcups2 libqrencode4 qt6-qpa-plugins tzdata qt6-translations-l10n; do
  grep -q "$dep" <<<"$depends" || { echo "dependência ausente: $dep (Depends: $depends)"; fail=1; }
done
[ "$(dpkg-deb -f "$deb" Package)" = pdv ] || { echo "nome do pacote errado"; fail=1; }
desktop=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/applications/br.com.lumivend.pdv.desktop)
grep -qx 'Name=PDV - lumivend' <<<"$desktop" || { echo "Name errado no .desktop"; fail=1; }
grep -qx 'Categories=Office;Finance;' <<<"$desktop" || { echo "Categories errado no .desktop"; fail=1; }
copyright=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/pdv/copyright)
grep -q 'GPL-3.0-or-later' <<<"$copyright" && grep -q 'GNU GENERAL PUBLIC LICENSE' <<<"$copyright" ||
  { echo "copyright sem a licença"; fail=1; }
exit $fail
