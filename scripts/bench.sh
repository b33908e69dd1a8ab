#!/usr/bin/env bash
# Builds the benchmarks in Release, in their own build folder, and runs the suite at scale:
# each work our way beside the bare SQLite floor, as one Markdown table.
#
#   scripts/bench.sh [produtos[:vendas]] ...        default: 100000:1000000
#   scripts/bench.sh 10000:0 100000:1000000 1000000:0
#
# Each size is a generated shop (products, and sales over five years), built once and kept
# under ~/.cache/pdv-bench (rebuilt when the generator changes). IMPORT_LINHAS (default
# 100000, 0 to skip) sets the product file of the two import runs; BUILD_DIR (default
# build-bench) the build folder. INICIO=1 also times start to first frame (the application
# over the first shop given, beside a bare window of the same size, nine starts each under
# xvfb-run; it builds the interface library too). Needs the packages of scripts/setup.sh.
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD_DIR=${BUILD_DIR:-build-bench}
export CCACHE_DIR=${CCACHE_DIR:-$PWD/.ccache}
export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD}
export CCACHE_NOHASHDIR=1

if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release
fi
cmake --build "$BUILD_DIR" --parallel "$(nproc)" --target pdv_bench

bench="$BUILD_DIR/bench/pdv_bench"
[ $# -gt 0 ] || set -- 100000:1000000
first=1
for tamanho in "$@"; do
  produtos=${tamanho%%:*}
  vendas=0
  [ "$tamanho" = "$produtos" ] || vendas=${tamanho#*:}
  if [ $first = 1 ]; then
    "$bench" --escala --produtos="$produtos" --vendas="$vendas"
    first=0
  else
    "$bench" --escala --produtos="$produtos" --vendas="$vendas" | tail -n +3
  fi
done

linhas=${IMPORT_LINHAS:-100000}
if [ "$linhas" -gt 0 ]; then
  for modo in novos atualizar; do
    "$bench" --importacao="$modo" --linhas="$linhas"
  done
fi

if [ "${INICIO:-0}" = 1 ]; then
  cmake --build "$BUILD_DIR" --parallel "$(nproc)" --target pdv_bench_inicio
  tamanho=${1%%:*}
  vendas=0
  [ "$1" = "$tamanho" ] || vendas=${1#*:}
  banco="$HOME/.cache/pdv-bench/loja-${tamanho}p-${vendas}v-2000c-g$(sed -n 's/.*kVersaoGerador = \([0-9]*\);.*/\1/p' bench/LojaEscala.h)/br.com.lumivend.pdv/pdv_orvalina.db"
  pasta=$(mktemp -d)
  trap 'rm -rf "$pasta"' EXIT
  mkdir -p "$pasta/dados/br.com.lumivend.pdv" "$pasta/config" "$pasta/cache"
  ln "$banco" "$pasta/dados/br.com.lumivend.pdv/pdv_orvalina.db" 2>/dev/null || cp "$banco" "$pasta/dados/br.com.lumivend.pdv/"
  export XDG_DATA_HOME="$pasta/dados" XDG_CONFIG_HOME="$pasta/config" XDG_CACHE_HOME="$pasta/cache"
  inicio="$PWD/$BUILD_DIR/bench/inicio/pdv_bench_inicio"
  xvfb-run -a -s '-screen 0 1920x1080x24' bash -c '
    for i in 1 2 3 4 5 6 7 8 9; do
      echo "app $(PDV_INICIO_NS=$(date +%s%N) "$0" 2>/dev/null)"
      echo "vazia $(PDV_INICIO_NS=$(date +%s%N) "$0" --vazia 2>/dev/null)"
    done' "$inicio" | sort | awk '
    { ms[$1] = ms[$1] " " $2; kb[$1] = kb[$1] " " $4 }
    END { for (k in ms) print "| início até o primeiro quadro (" k ") |" ms[k] " ms |" kb[k] " kB |" }'
fi
