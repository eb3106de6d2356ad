#!/usr/bin/env bash
# Whole-process benchmark of the batch conversion, without a display (so the
# program never loads Qt), as a calling program runs it:
#   (a) the shipped example balance against the delivered databases, beside
#       sqlite3 running the same model query on the same write database and
#       beside the program refusing its parameters (a process start and no
#       more);
#   (b) a balance of 100,000 lines over 10,000 accounts against a generated
#       write database whose model 200 has 2,000 items;
#   (c) the same with 1,000,000 lines.
# Each run writes its result and its back-up copies, as a real run does.
# Uses hyperfine when it is installed (tools/preparar.sh --benchmarks), a
# small timing loop otherwise; reports peak memory with /usr/bin/time -v when
# that is there.
#
#   bench/proceso.sh [--bucle] [build directory, default build]
# --bucle times with the loop even when hyperfine is there.
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
bucle=0
if [[ "${1:-}" == "--bucle" ]]; then bucle=1; shift; fi
build=$(cd "${1:-$raiz/build}" && pwd)
bin="$build/bin"
for f in tarvo TARVO_LECTURA.db TARVO_ESCRITURA.db; do
  [[ -e "$bin/$f" ]] || { echo "Falta $bin/$f: compile antes (cmake --build $build)." >&2; exit 1; }
done
unset DISPLAY WAYLAND_DISPLAY

trabajo=$(mktemp -d "${TMPDIR:-/tmp}/tarvo_proceso.XXXXXX")
trap 'rm -rf "$trabajo"' EXIT

# A parameter file that is its own configuration file.
parametros() {  # name balance write-database
  printf '[PARAMETROS]\r\nACCION=CONVERTIR\r\nIDIOMA=C\r\nMODELO=200\r\nFicheroEntrada=%s\r\nFicheroSalida=%s\r\nFicheroObtenido=\r\n[CONFIGURACION]\r\nCOPYRIGHT=Zelveria\r\nCONFIGURACION=%s\r\nBASEDATOS=%s\r\nFicheroParamBAK=%s\r\nFicheroEntradaBAK=%s\r\nFicheroSalidaBAK=%s\r\n' \
    "$2" "$trabajo/$1.txt" "$bin/TARVO_LECTURA.db" "$3" \
    "$trabajo/$1.par.bak" "$trabajo/$1.ent.bak" "$trabajo/$1.sal.bak" > "$trabajo/$1.ini"
}

echo "Generando los datos en $trabajo ..."
python3 "$raiz/bench/generar_datos.py" escritura "$raiz/data/bde/00_esquema.sql" \
  "$trabajo/escritura.db" --partidas 2000 --cuentas 10000
python3 "$raiz/bench/generar_datos.py" balance "$trabajo/b.bal" --lineas 100000
python3 "$raiz/bench/generar_datos.py" balance "$trabajo/c.bal" --lineas 1000000
parametros a "$raiz/examples/balance_ejemplo.txt" "$bin/TARVO_ESCRITURA.db"
parametros b "$trabajo/b.bal" "$trabajo/escritura.db"
parametros c "$trabajo/c.bal" "$trabajo/escritura.db"
# Refused before any database is opened: the cost of starting the program.
printf '[PARAMETROS]\r\nACCION=NINGUNA\r\nIDIOMA=C\r\nMODELO=200\r\nFicheroEntrada=x\r\n' > "$trabajo/0.ini"

# Every case must convert before it is timed.
for caso in a b c; do
  if ! "$bin/tarvo" "$trabajo/$caso.ini" > /dev/null; then
    echo "La conversión ($caso) ha fallado." >&2
    exit 1
  fi
  echo "($caso) $(wc -l < "$trabajo/$caso.txt") partidas escritas"
done
qt=$(LD_DEBUG=libs "$bin/tarvo" "$trabajo/a.ini" 2>&1 | grep -c 'calling init:.*libQt' || true)
echo "Bibliotecas Qt cargadas sin pantalla: $qt"

consulta="SELECT PARTIDA,CALCULO FROM CORRESPONDENCIA WHERE MODELO=200 ORDER BY PARTIDA"
orden_sqlite=""
if command -v sqlite3 > /dev/null; then
  orden_sqlite="sqlite3 -readonly $bin/TARVO_ESCRITURA.db '$consulta'"
fi

echo
if [[ $bucle -eq 0 ]] && command -v hyperfine > /dev/null; then
  ordenes=(-n "(a) ejemplo" "$bin/tarvo $trabajo/a.ini")
  [[ -n "$orden_sqlite" ]] && ordenes+=(-n "(a) sqlite3, la misma consulta" "$orden_sqlite")
  ordenes+=(-n "(a) arranque sin conversión" "$bin/tarvo $trabajo/0.ini")
  hyperfine -N -i --warmup 3 --export-markdown "$trabajo/a.md" "${ordenes[@]}"
  hyperfine -N --warmup 1 --export-markdown "$trabajo/bc.md" \
    -n "(b) 100.000 líneas" "$bin/tarvo $trabajo/b.ini" \
    -n "(c) 1.000.000 líneas" "$bin/tarvo $trabajo/c.ini"
  cat "$trabajo/a.md" "$trabajo/bc.md"
else
  # Mean wall time of n runs, in milliseconds.
  medir() {  # label runs command...
    local etiqueta=$1 n=$2; shift 2
    local inicio fin
    inicio=$(date +%s%N)
    for ((i = 0; i < n; i++)); do "$@" > /dev/null 2>&1 || true; done
    fin=$(date +%s%N)
    awk -v e="$etiqueta" -v t=$((fin - inicio)) -v n="$n" \
      'BEGIN { printf "%-32s %10.2f ms (media de %d)\n", e, t / n / 1e6, n }'
  }
  medir "(a) ejemplo" 50 "$bin/tarvo" "$trabajo/a.ini"
  [[ -n "$orden_sqlite" ]] && medir "(a) sqlite3, la misma consulta" 50 \
    sqlite3 -readonly "$bin/TARVO_ESCRITURA.db" "$consulta"
  medir "(a) arranque sin conversión" 50 "$bin/tarvo" "$trabajo/0.ini"
  medir "(b) 100.000 líneas" 10 "$bin/tarvo" "$trabajo/b.ini"
  medir "(c) 1.000.000 líneas" 3 "$bin/tarvo" "$trabajo/c.ini"
fi

if [[ -x /usr/bin/time ]]; then
  echo
  for caso in a b c; do
    kb=$(/usr/bin/time -v "$bin/tarvo" "$trabajo/$caso.ini" 2>&1 >/dev/null |
         sed -n 's/.*Maximum resident set size (kbytes): //p')
    echo "($caso) memoria máxima: $kb kB"
  done
fi
