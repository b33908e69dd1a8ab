#!/usr/bin/env bash
# Times the start-up on each shop, under the X server xvfb-run gives it (scripts/bench.sh
# INICIO=1 runs it): exec to first frame and exec to the user list, warm and with the
# database file dropped from the page cache, nine starts each; a bare window beside them.
#
#   medir.sh <pdv_bench_inicio> <work folder> <label>=<database file or "vazia"> ...
#
# Each shop is copied into the work folder, opened once untimed (--preparar builds what a
# generated shop lacks and adds a user), then started. "frio" drops the database file's
# pages from the cache before each start (posix_fadvise through dd, which needs no
# privilege); the program's own libraries stay cached: dropping every cache needs root.
set -euo pipefail
inicio=$1 raiz=$2
shift 2
vezes=${INICIO_VEZES:-9}

mediana() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

for i in $(seq "$vezes"); do
  PDV_INICIO_NS=$(date +%s%N) "$inicio" --vazia 2>/dev/null | awk '{ print $1 }'
done | mediana | awk '{ print "| janela vazia | — | " $1 " ms | — |" }'

for par in "$@"; do
  nome=${par%%=*} banco=${par#*=}
  pasta="$raiz/$nome"
  rm -rf "$pasta"
  mkdir -p "$pasta/dados/br.com.lumivend.pdv" "$pasta/config" "$pasta/cache"
  alvo="$pasta/dados/br.com.lumivend.pdv/pdv_orvalina.db"
  [ "$banco" = vazia ] || cp "$banco" "$alvo"
  export XDG_DATA_HOME="$pasta/dados" XDG_CONFIG_HOME="$pasta/config" XDG_CACHE_HOME="$pasta/cache"
  "$inicio" --preparar
  sync
  for cache in quente frio; do
    : > "$pasta/tempos"
    for i in $(seq "$vezes"); do
      if [ "$cache" = frio ]; then
        for f in "$alvo" "$alvo-wal"; do [ ! -f "$f" ] || dd if="$f" iflag=nocache count=0 status=none; done
      fi
      PDV_INICIO_NS=$(date +%s%N) "$inicio" 2>/dev/null >> "$pasta/tempos"
    done
    quadro=$(awk '{ print $1 }' "$pasta/tempos" | mediana)
    usuarios=$(awk '{ print $2 }' "$pasta/tempos" | mediana)
    echo "| $nome | $cache | $quadro ms | $usuarios ms |"
  done
done
