#!/usr/bin/env bash
# Peak memory of `tarvo-util revisar` on a generated balance of many lines
# (ten million by default, over 10,000 accounts, every account on many
# lines), beside the conversion's own on the same file: the review reads the
# file as a stream, so its memory does not grow with the number of lines.
#
#   bench/memoria_revisar.sh [--lineas N] [build directory, default build]
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
lineas=10000000
if [[ "${1:-}" == "--lineas" ]]; then lineas=$2; shift 2; fi
build=$(cd "${1:-$raiz/build}" && pwd)
bin="$build/bin"
for f in tarvo tarvo-util TARVO_LECTURA.db TARVO_ESCRITURA.db CUENTAS_PGC.txt; do
  [[ -e "$bin/$f" ]] || { echo "Falta $bin/$f: compile antes (cmake --build $build)." >&2; exit 1; }
done
[[ -x /usr/bin/time ]] || { echo "Falta /usr/bin/time (paquete time)." >&2; exit 1; }
unset DISPLAY WAYLAND_DISPLAY

trabajo=$(mktemp -d "${TMPDIR:-/tmp}/tarvo_memoria.XXXXXX")
trap 'rm -rf "$trabajo"' EXIT
echo "Generando $lineas líneas de saldo en $trabajo ..."
python3 "$raiz/bench/generar_datos.py" balance "$trabajo/saldos.txt" --lineas "$lineas"
printf '[PARAMETROS]\r\nACCION=CONVERTIR\r\nIDIOMA=C\r\nMODELO=200\r\nFicheroEntrada=%s\r\nFicheroSalida=%s\r\nFicheroObtenido=\r\n[CONFIGURACION]\r\nCOPYRIGHT=Zelveria\r\nCONFIGURACION=%s\r\nBASEDATOS=%s\r\n' \
  "$trabajo/saldos.txt" "$trabajo/resultado.txt" "$bin/TARVO_LECTURA.db" "$bin/TARVO_ESCRITURA.db" \
  > "$trabajo/p.ini"

memoria() { /usr/bin/time -f '%M %e' "$@" 2>&1 >/dev/null | tail -1; }
read -r kb s < <(memoria "$bin/tarvo-util" revisar "$trabajo/p.ini" || true)
echo "tarvo-util revisar: memoria máxima $kb kB, $s s"
read -r kb s < <(memoria "$bin/tarvo" "$trabajo/p.ini" || true)
echo "tarvo (conversión): memoria máxima $kb kB, $s s"
