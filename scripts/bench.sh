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
# build-bench) the build folder. INICIO=1 also times the start (bench/inicio/medir.sh): exec
# to first frame and to the user list on an empty shop and on each shop given, warm and
# with the database out of the page cache, beside a bare window, nine starts each under
# xvfb-run; it builds the interface library too. Needs the packages of scripts/setup.sh.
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
  versao=$(sed -n 's/.*kVersaoGerador = \([0-9]*\);.*/\1/p' bench/LojaEscala.h)
  lojas=(vazia=vazia)
  for tamanho in "$@"; do
    produtos=${tamanho%%:*}
    vendas=0
    [ "$tamanho" = "$produtos" ] || vendas=${tamanho#*:}
    lojas+=("${produtos}p-${vendas}v=$HOME/.cache/pdv-bench/loja-${produtos}p-${vendas}v-2000c-g$versao/br.com.lumivend.pdv/pdv_orvalina.db")
  done
  pasta=$(mktemp -d)
  trap 'rm -rf "$pasta"' EXIT
  xvfb-run -a -s '-screen 0 1920x1080x24' bash bench/inicio/medir.sh "$PWD/$BUILD_DIR/bench/inicio/pdv_bench_inicio" \
    "$pasta" "${lojas[@]}"
fi
