#!/usr/bin/env bash
# Whole-process benchmark of the batch conversion, without a display (so the
# program never loads Qt), against the floor of a crash-safe conversion run
# with the whole protocol the program keeps (floor.c's safe mode): a small C
# program that only opens both databases, reads messages, master and
# formulas, reads the balance, clears FicheroObtenido by an atomic replace,
# writes the result whole or not at all and publishes its path by a durable
# atomic replace of the parameter file. Each figure is the median of
# per-round ratios (one run of each per round), which cancels most of the
# drift of a shared machine:
#   (a) the shipped example against the delivered databases (bound: 1.3);
#   (c) 1,000,000 balance lines over 10,000 accounts against the delivered
#       model 200, with a master of those 10,000 accounts (bound: 0.6);
#   (d) the same with 10,000,000 lines, to see that the cost per line is
#       constant (printed per line: (c) beyond the example, and (c) to (d));
#   (0) the program refusing to start without an argument, against a bare C
#       program that starts and ends;
# then the system calls of one conversion of the example beside the floor's
# (strace -c -f, when strace is there; bound: 250), and peak memory of (a),
# (c) and (d) beside the floor's on the example (bound: (a) at most twice
# the floor's; (c) and (d) alike).
#
#   bench/proceso.sh [--rondas N] [build directory, default build] [floor.c or built floor]
# The floor is built from ../shared/bench/floor.c when that is there, or
# from the path given (a .c file is compiled with gcc, anything else is run
# as it is). ratio.py is taken from beside floor.c.
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
rondas=101
if [[ "${1:-}" == "--rondas" ]]; then rondas=$2; shift 2; fi
build=$(cd "${1:-$raiz/build}" && pwd)
bin="$build/bin"
suelo_fuente=${2:-$raiz/../shared/bench/floor.c}
for f in tarvo TARVO_LECTURA.db TARVO_ESCRITURA.db; do
  [[ -e "$bin/$f" ]] || { echo "Falta $bin/$f: compile antes (cmake --build $build)." >&2; exit 1; }
done
[[ -e "$suelo_fuente" ]] || { echo "Falta el suelo (floor.c): páselo como segundo argumento." >&2; exit 1; }
ratio="$(dirname "$suelo_fuente")/ratio.py"
[[ -e "$ratio" ]] || { echo "Falta $ratio junto al suelo." >&2; exit 1; }
unset DISPLAY WAYLAND_DISPLAY

trabajo=$(mktemp -d "${TMPDIR:-/tmp}/tarvo_proceso.XXXXXX")
trap 'rm -rf "$trabajo"' EXIT

suelo="$trabajo/floor"
if [[ "$suelo_fuente" == *.c ]]; then
  gcc -O2 -o "$suelo" "$suelo_fuente" -lsqlite3
else
  cp "$suelo_fuente" "$suelo"
fi
printf 'int main(void) { return 0; }\n' > "$trabajo/vacio.c"
gcc -O2 -o "$trabajo/vacio" "$trabajo/vacio.c"

# A parameter file that is its own configuration file, without backup keys,
# and a copy of it for the floor.
parametros() {  # name balance write-database
  printf '[PARAMETROS]\r\nACCION=CONVERTIR\r\nIDIOMA=C\r\nMODELO=200\r\nFicheroEntrada=%s\r\nFicheroSalida=%s\r\nFicheroObtenido=\r\n[CONFIGURACION]\r\nCOPYRIGHT=Zelveria\r\nCONFIGURACION=%s\r\nBASEDATOS=%s\r\n' \
    "$2" "$trabajo/$1.txt" "$bin/TARVO_LECTURA.db" "$3" > "$trabajo/$1.ini"
  cp "$trabajo/$1.ini" "$trabajo/$1.suelo.ini"
}

echo "Generando los datos en $trabajo ..."
cp "$bin/TARVO_ESCRITURA.db" "$trabajo/escritura.db"
python3 "$raiz/bench/generar_datos.py" maestro "$trabajo/escritura.db" --cuentas 10000
python3 "$raiz/bench/generar_datos.py" balance "$trabajo/c.bal" --lineas 1000000
python3 "$raiz/bench/generar_datos.py" balance "$trabajo/d.bal" --lineas 10000000
parametros a "$raiz/examples/balance_ejemplo.txt" "$bin/TARVO_ESCRITURA.db"
parametros c "$trabajo/c.bal" "$trabajo/escritura.db"
parametros d "$trabajo/d.bal" "$trabajo/escritura.db"

# Every case must convert before it is timed.
for caso in a c d; do
  if ! "$bin/tarvo" "$trabajo/$caso.ini" > /dev/null; then
    echo "La conversión ($caso) ha fallado." >&2
    exit 1
  fi
  echo "($caso) $(wc -l < "$trabajo/$caso.txt") partidas escritas"
done
qt=$(LD_DEBUG=libs "$bin/tarvo" "$trabajo/a.ini" 2>&1 | grep -c 'calling init:.*libQt' || true)
echo "Bibliotecas Qt cargadas sin pantalla: $qt"

comparar() {  # label rounds case write-database balance
  local etiqueta=$1 n=$2 caso=$3
  printf '%-28s ' "$etiqueta"
  "$ratio" --rounds "$n" -- "$bin/tarvo" "$trabajo/$caso.ini" \
    -- "$suelo" "$bin/TARVO_LECTURA.db" "$4" 200 "$5" "$trabajo/$caso.suelo.txt" \
    "$trabajo/$caso.suelo.ini" safe | tee "$trabajo/$caso.tiempos"
}
# The median time of A in a line of ratio.py, in ms.
tiempo_a() { awk '{ print $2 }' "$trabajo/$1.tiempos"; }

echo
echo "A = tarvo, B = el suelo seguro (floor.c safe); A/B es la mediana de los cocientes por ronda."
comparar "(a) ejemplo" "$rondas" a "$bin/TARVO_ESCRITURA.db" "$raiz/examples/balance_ejemplo.txt"
comparar "(c) 1.000.000 líneas" 11 c "$trabajo/escritura.db" "$trabajo/c.bal"
comparar "(d) 10.000.000 líneas" 3 d "$trabajo/escritura.db" "$trabajo/d.bal"
# Linear in the lines: each line from (c) to (d) costs what a line of (c)
# costs beyond the example's run; (c) also reads a master of 10,000 accounts
# and stores 10,000 balances, so (d)/(c) stays below 10.
awk -v a="$(tiempo_a a)" -v c="$(tiempo_a c)" -v d="$(tiempo_a d)" \
  'BEGIN { printf "(d)/(c) tiempo de tarvo: %.2f; por línea: (c) %.0f ns más allá de (a), de (c) a (d) %.0f ns\n", d / c, (c - a) * 1e6 / 1e6, (d - c) * 1e6 / 9e6 }'
# Without an argument the program stops at the parameters: the cost of its start.
printf '%-28s ' "(0) sin argumento / C vacío"
"$ratio" --rounds "$rondas" -- sh -c "'$bin/tarvo' 2>/dev/null; exit 0" -- sh -c "'$trabajo/vacio'"

if command -v strace > /dev/null; then
  echo
  # A run like those timed: the parameter file holds the previous result.
  llamadas() { strace -c -f -o "$trabajo/strace.txt" "$@" > /dev/null 2>&1 &&
    awk '$NF == "total" { print $4 }' "$trabajo/strace.txt"; }
  t=$(llamadas "$bin/tarvo" "$trabajo/a.ini")
  s=$(llamadas "$suelo" "$bin/TARVO_LECTURA.db" "$bin/TARVO_ESCRITURA.db" 200 \
    "$raiz/examples/balance_ejemplo.txt" "$trabajo/a.suelo.txt" "$trabajo/a.suelo.ini" safe)
  echo "(a) llamadas al sistema (strace -c -f): tarvo $t, suelo seguro $s"
fi

if [[ -x /usr/bin/time ]]; then
  echo
  memoria() { /usr/bin/time -f '%M' "$@" 2>&1 >/dev/null | tail -1; }
  s=$(memoria "$suelo" "$bin/TARVO_LECTURA.db" "$bin/TARVO_ESCRITURA.db" 200 \
    "$raiz/examples/balance_ejemplo.txt" "$trabajo/a.suelo.txt" "$trabajo/a.suelo.ini" safe)
  echo "(a) suelo, memoria máxima: $s kB"
  for caso in a c d; do
    kb=$(memoria "$bin/tarvo" "$trabajo/$caso.ini")
    awk -v c="$caso" -v kb="$kb" -v s="$s" \
      'BEGIN { printf "(%s) memoria máxima: %d kB (%.2f veces la del suelo en el ejemplo)\n", c, kb, kb / s }'
  done
fi
