#!/usr/bin/env bash
# Sets up what is missing, builds the three programs (tarvo, tarvo-util,
# tarvo-lista-pdf) into build/bin and converts a shipped example balance
# for model 200 (or the model given: tools/ejemplo.sh 201), the way a calling
# program does: write a parameter file, run, check the exit status, read
# FicheroObtenido. The balance is examples/balance_ejemplo.txt unless a second
# argument names another: a file of examples/ by its name
# (tools/ejemplo.sh 200 balance_subvencion.txt) or any balance file by its path.
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
modelo=${1:-200}
balance=${2:-balance_ejemplo.txt}
[[ "$balance" == */* ]] || balance="$raiz/examples/$balance"
if [[ ! -f "$balance" ]]; then
  echo "No existe el balance $balance." >&2
  exit 1
fi
balance=$(cd "$(dirname "$balance")" && pwd)/$(basename "$balance")
cd "$raiz"

tools/preparar.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
# The three programs the documents show from build/bin (tarvo-lista-pdf only
# where Qt was found).
objetivos=(tarvo tarvo-util tarvo_bases)
[[ -d build/src/programs/tarvo-lista-pdf/CMakeFiles/tarvo-lista-pdf.dir ]] && objetivos+=(tarvo-lista-pdf)
cmake --build build -j "$(nproc 2>/dev/null || echo 2)" --target "${objetivos[@]}" >/dev/null

trabajo="$raiz/build/ejemplo"
mkdir -p "$trabajo"
parametros="$trabajo/parametros_$modelo.ini"
printf '[PARAMETROS]\r\nACCION=CONVERTIR\r\nIDIOMA=C\r\nMODELO=%s\r\nFicheroEntrada=%s\r\nFicheroSalida=%s\r\nFicheroObtenido=\r\n' \
  "$modelo" "$balance" "$trabajo/resultado_$modelo.txt" > "$parametros"

# Without a display the program never loads Qt: boxes go to standard error.
estado=0
env -u DISPLAY -u WAYLAND_DISPLAY build/bin/tarvo "$parametros" || estado=$?
obtenido=$(sed -n 's/^FicheroObtenido=\(.*\)\r$/\1/p' "$parametros")
if [[ $estado -ne 0 || -z "$obtenido" ]]; then
  echo "La conversión ha fallado (estado $estado)." >&2
  exit 1
fi
echo "Conversión del modelo $modelo de $(basename "$balance") terminada. Fichero obtenido: $obtenido"
echo "Primeras líneas:"
head -n 5 "$obtenido"
echo "($(wc -l < "$obtenido") partidas)"
