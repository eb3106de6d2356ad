#!/usr/bin/env bash
# Sets up what is missing, builds TARVO and converts the shipped example
# balance for model 200 (or the model given: tools/ejemplo.sh 201), the way a
# calling program does: write a parameter file, run, check the exit status,
# read FicheroObtenido.
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
cd "$raiz"
modelo=${1:-200}

tools/preparar.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc 2>/dev/null || echo 2)" --target tarvo tarvo_bases >/dev/null

trabajo="$raiz/build/ejemplo"
mkdir -p "$trabajo"
parametros="$trabajo/parametros_$modelo.ini"
printf '[PARAMETROS]\r\nACCION=CONVERTIR\r\nIDIOMA=C\r\nMODELO=%s\r\nFicheroEntrada=%s\r\nFicheroSalida=%s\r\nFicheroObtenido=\r\n' \
  "$modelo" "$raiz/examples/balance_ejemplo.txt" "$trabajo/resultado_$modelo.txt" > "$parametros"

# Without a display the program never loads Qt: boxes go to standard error.
estado=0
env -u DISPLAY -u WAYLAND_DISPLAY build/bin/tarvo "$parametros" || estado=$?
obtenido=$(sed -n 's/^FicheroObtenido=\(.*\)\r$/\1/p' "$parametros")
if [[ $estado -ne 0 || -z "$obtenido" ]]; then
  echo "La conversión ha fallado (estado $estado)." >&2
  exit 1
fi
echo "Conversión del modelo $modelo terminada. Fichero obtenido: $obtenido"
echo "Primeras líneas:"
head -n 5 "$obtenido"
echo "($(wc -l < "$obtenido") partidas)"
