#!/bin/sh
# Writes data/bde/95_casos.sql: the reference cases of the delivered write
# database, both example balances of examples/ converted with both models'
# formulas as the build at BUILD (default: build) has them. Run it after an
# intended change to the delivered formulas, and review the diff:
#   tools/casos_entregados.sh [BUILD]
set -eu
raiz=$(cd "$(dirname "$0")/.." && pwd)
bin=$(cd "${1:-$raiz/build}/bin" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cp "$bin/TARVO_LECTURA.db" "$bin/TARVO_ESCRITURA.db" "$tmp/"
sqlite3 "$tmp/TARVO_ESCRITURA.db" "DELETE FROM TARVO_CASO_IMPORTE; DELETE FROM TARVO_CASOS;"
for modelo in 200 201; do
  for caso in ejemplo subvencion; do
    cat >"$tmp/p.ini" <<FIN
[PARAMETROS]
ACCION=CONVERTIR
IDIOMA=C
MODELO=$modelo
FicheroEntrada=$raiz/examples/balance_$caso.txt
FicheroSalida=$tmp/r.txt
FicheroObtenido=
[CONFIGURACION]
COPYRIGHT=Zelveria
CONFIGURACION=$tmp/TARVO_LECTURA.db
BASEDATOS=$tmp/TARVO_ESCRITURA.db
FicheroParamBAK=$tmp/p.bak
FicheroEntradaBAK=$tmp/e.bak
FicheroSalidaBAK=$tmp/s.bak
FIN
    LC_ALL=C.UTF-8 "$bin/tarvo-util" casos guardar "$tmp/p.ini" "$caso" >/dev/null
  done
done
{
  cat <<'FIN'
-- The reference cases of the delivered database: both example balances of
-- examples/ (balance_ejemplo.txt as "ejemplo", balance_subvencion.txt as
-- "subvencion") with the amount every item of each model gives on them.
-- `tarvo-util casos comprobar` must find no change on the delivered data (the
-- tests run it); after an intended change to the formulas, write this file
-- again with tools/casos_entregados.sh and review its diff.
FIN
  sqlite3 "$tmp/TARVO_ESCRITURA.db" <<'FIN'
.mode list
SELECT 'INSERT INTO TARVO_CASOS (MODELO, NOMBRE, SALDOS) VALUES (' || MODELO || ', ' ||
       quote(NOMBRE) || ', ' || quote(SALDOS) || ');'
  FROM TARVO_CASOS ORDER BY MODELO, NOMBRE;
SELECT 'INSERT INTO TARVO_CASO_IMPORTE (MODELO, NOMBRE, PARTIDA, IMPORTE) VALUES (' || MODELO ||
       ', ' || quote(NOMBRE) || ', ' || PARTIDA || ', ' || IMPORTE || ');'
  FROM TARVO_CASO_IMPORTE ORDER BY MODELO, NOMBRE, PARTIDA;
FIN
} >"$raiz/data/bde/95_casos.sql"
