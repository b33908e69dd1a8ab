#!/usr/bin/env bash
# Makes packaging/windows/pdv.ico (the icon of pdv.exe, its shortcuts and the installer)
# from the icon tree the Linux build draws (build/icons, tools/icons: the in-app mark).
# Run again when the mark changes: ./scripts/windows/icon.sh [ICON_TREE]
set -euo pipefail
cd "$(dirname "$0")/../.."
tree=${1:-build/icons/hicolor}
sizes=(16 24 32 48 64 128 256)
pngs=()
for n in "${sizes[@]}"; do
  pngs+=("$tree/${n}x${n}/apps/br.com.lumivend.pdv.png")
done
# ImageMagick's own convert (the PATH may hold another program of that name).
/usr/bin/convert "${pngs[@]}" packaging/windows/pdv.ico
/usr/bin/identify packaging/windows/pdv.ico
