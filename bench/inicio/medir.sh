#!/usr/bin/env bash
# Times the start-up on each shop, under the X server xvfb-run gives it (scripts/bench.sh
# INICIO=1 runs it): launch to first frame and launch to the user list, warm and with the
# database file dropped from the page cache, beside a bare window.
#
#   medir.sh <pdv_bench_inicio> <work folder> <label>=<database file or "vazia"> ...
#
# Each shop is copied into the work folder and opened once untimed (--preparar builds what
# a generated shop lacks and adds a user). Then INICIO_VEZES rounds (default 9), each
# starting every shop warm and cold and the bare window once, in turn, so the load of a
# shared machine falls on all of them alike; the medians are printed as a Markdown table.
# "frio" drops the database file's pages from the page cache before the start
# (posix_fadvise through dd, no privilege needed); the libraries stay cached, since
# dropping every cache needs root. "Lista na tela" is the later of the first frame and
# the list being filled: a list filled before the first frame is in that frame.
set -euo pipefail
inicio=$1 raiz=$2
shift 2
vezes=${INICIO_VEZES:-9}

mediana() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

ambiente() {
  export XDG_DATA_HOME="$raiz/$1/dados" XDG_CONFIG_HOME="$raiz/$1/config" XDG_CACHE_HOME="$raiz/$1/cache"
}

nomes=()
for par in "$@"; do
  nome=${par%%=*} banco=${par#*=}
  nomes+=("$nome")
  rm -rf "${raiz:?}/$nome"
  mkdir -p "$raiz/$nome/dados/br.com.lumivend.pdv" "$raiz/$nome/config" "$raiz/$nome/cache"
  [ "$banco" = vazia ] || cp "$banco" "$raiz/$nome/dados/br.com.lumivend.pdv/pdv_orvalina.db"
  (ambiente "$nome" && "$inicio" --preparar)
done
sync

tempos="$raiz/tempos"
: > "$tempos"
for i in $(seq "$vezes"); do
  echo "janela - $(PDV_INICIO_NS=$(date +%s%N) "$inicio" --vazia 2>/dev/null)" >> "$tempos"
  for nome in "${nomes[@]}"; do
    banco="$raiz/$nome/dados/br.com.lumivend.pdv/pdv_orvalina.db"
    for cache in quente frio; do
      if [ "$cache" = frio ]; then
        for f in "$banco" "$banco-wal"; do [ ! -f "$f" ] || dd if="$f" iflag=nocache count=0 status=none; done
      fi
      echo "$nome $cache $(ambiente "$nome" && PDV_INICIO_NS=$(date +%s%N) "$inicio" 2>/dev/null)" >> "$tempos"
    done
  done
done

echo "| Loja | Cache | Primeiro quadro | Lista preenchida | Lista na tela |"
echo "|---|---|---|---|---|"
awk '$1 == "janela" { print $3 }' "$tempos" | mediana | awk '{ print "| janela vazia | — | " $1 " ms | — | — |" }'
for nome in "${nomes[@]}"; do
  for cache in quente frio; do
    linhas() { awk -v n="$nome" -v c="$cache" '$1 == n && $2 == c' "$tempos"; }
    quadro=$(linhas | awk '{ print $3 }' | mediana)
    lista=$(linhas | awk '{ print $4 }' | mediana)
    tela=$(linhas | awk '{ print ($4 > $3) ? $4 : $3 }' | mediana)
    echo "| $nome | $cache | $quadro ms | $lista ms | $tela ms |"
  done
done
