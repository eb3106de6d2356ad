#!/usr/bin/env bash
# The include-layer check (tools/capas.py) on a copy of the sources: it passes
# on the tree as it is and fails, naming the file, on each planted fault.
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
copia=$(mktemp -d)
trap 'rm -rf "$copia"' EXIT

preparar() {
  rm -rf "$copia/arbol"
  mkdir "$copia/arbol"
  (cd "$raiz" && find src fuzz bench data/tests \( -name '*.cpp' -o -name '*.h' -o -name capas.txt \) \
     -exec cp --parents {} "$copia/arbol" \;)
}

comprobar() {
  python3 "$raiz/tools/capas.py" --raiz "$copia/arbol" 2>"$copia/salida"
}

preparar
if ! comprobar; then
  echo "FALLO: el árbol tal como está no pasa:" >&2
  cat "$copia/salida" >&2
  exit 1
fi

# Each case: the file to plant in, the line planted, and what the report must say.
casos=(
  "src/core/Texto.cpp|#include \"shell/Arranque.h\"|src/core/Texto.cpp:.*src/core no puede incluir de src/shell"
  "src/core/Texto.cpp|#include \"shell/Arranque.h\"|ciclo entre carpetas: .*src/core -> src/shell"
  "src/config/Rutas.cpp|#include \"db/BaseDatos.h\"|src/config y src/db son de la misma capa"
  "src/formula/Importe.cpp|#include \"testing/Pruebas.h\"|src/formula no puede incluir de src/testing"
  "src/nueva/Nueva.cpp|#include \"core/Texto.h\"|la carpeta src/nueva no está en src/capas.txt"
  "src/db/BaseDatos.cpp|#include \"core/NoExiste.h\"|no se encuentra ni junto al fichero ni en src/"
)
fallos=0
for caso in "${casos[@]}"; do
  IFS='|' read -r fichero linea esperado <<<"$caso"
  preparar
  mkdir -p "$copia/arbol/$(dirname "$fichero")"
  printf '%s\n' "$linea" >>"$copia/arbol/$fichero"
  if comprobar; then
    echo "FALLO: $fichero con $linea pasa la comprobación" >&2
    fallos=1
  elif ! grep -q -e "$esperado" "$copia/salida"; then
    echo "FALLO: $fichero con $linea no dice '$esperado'; dice:" >&2
    cat "$copia/salida" >&2
    fallos=1
  fi
done
exit $fallos
