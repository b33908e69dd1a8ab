#!/usr/bin/env bash
# Builds the fuzz targets of tests/fuzz (clang, libFuzzer with AddressSanitizer and
# UndefinedBehaviorSanitizer) in build-fuzz/ and runs each on its corpus, one at a time:
#
#   scripts/fuzz.sh [seconds per target, default 60] [target ...]
#
# The corpus in the tree (tests/fuzz/corpus/<target>) is read, never written: what a run
# finds goes to build-fuzz/fuzz-corpus/<target>, a crashing input to
# build-fuzz/fuzz-artifacts/. Each target's log is build-fuzz/fuzz-logs/<target>.log; the
# last lines give executions and coverage. Exits non-zero when a target found a fault.
set -euo pipefail
cd "$(dirname "$0")/.."

segundos="${1:-60}"
shift || true
raiz="$PWD"
dir="$raiz/${PDV_FUZZ_BUILD_DIR:-build-fuzz}"

if ! command -v clang++ >/dev/null; then
  echo "fuzz: clang++ is not installed (apt-get install clang)" >&2
  exit 1
fi
if [ ! -f "$dir/build.ninja" ]; then
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DPDV_FUZZ=ON -DPDV_BUILD_TESTS=OFF -DPDV_BUILD_BENCH=OFF -DPDV_BUILD_SCREENSHOTS=OFF >/dev/null
fi
ninja -C "$dir" -j "${PDV_FUZZ_JOBS:-1}" fuzz_targets

if [ $# -gt 0 ]; then
  alvos=("$@")
else
  alvos=(dinheiro csv_produtos csv_ida_volta comando_json lote pix quantidade data cupom venda_guardada)
fi

mkdir -p "$dir/fuzz-artifacts" "$dir/fuzz-logs"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"
falhas=0
for alvo in "${alvos[@]}"; do
  trabalho="$dir/fuzz-corpus/$alvo"
  mkdir -p "$trabalho"
  opcoes=(-max_total_time="$segundos" -timeout=20 -rss_limit_mb=2048 -max_len=4096
          -artifact_prefix="$dir/fuzz-artifacts/$alvo-" -print_final_stats=1)
  if [ -f "$raiz/tests/fuzz/$alvo.dict" ]; then
    opcoes+=(-dict="$raiz/tests/fuzz/$alvo.dict")
  fi
  log="$dir/fuzz-logs/$alvo.log"
  if "$dir/tests/fuzz/fuzz_$alvo" "${opcoes[@]}" "$trabalho" "$raiz/tests/fuzz/corpus/$alvo" >"$log" 2>&1; then
    estado=ok
  else
    estado=FALHOU
    falhas=$((falhas + 1))
  fi
  execs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*$' || echo "?")
  cov=$(grep -oE '(DONE|pulse|NEW|REDUCE|INITED) +cov: [0-9]+ ft: [0-9]+' "$log" | tail -1 | grep -oE 'cov: [0-9]+ ft: [0-9]+' || echo "cov: ?")
  printf '%-14s %-7s %10s execs  %s\n' "$alvo" "$estado" "$execs" "$cov"
  if [ "$estado" != ok ]; then
    grep -E 'ERROR|property broken|SUMMARY|Test unit written' "$log" | head -5 | sed 's/^/    /'
  fi
done
exit $((falhas > 0))
