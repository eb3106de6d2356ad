#!/usr/bin/env bash
# The shared write folder with two members of its group, A and B, and root,
# through the installed program:
#   - B converts after A's writer was killed in a transaction (its journal
#     left in the folder), and the formulas A was changing are as before;
#   - each user's backup copies are in that user's own state folder, and
#     stay theirs after the other's runs and after a root run;
#   - links A plants in the shared folder do not stop B;
#   - a configuration that names a shared backup path still works for both;
#   - a backup that cannot be made is said, once, and the run goes on.
# Needs root (it makes the users). CI runs it as root on a clean machine.
#
#   tools/prueba_compartida.sh [BUILD_DIR]   the build installed with
#       `cmake --install --prefix` into a temporary folder, with the group
#       step of doc/instalacion.md for a group made for the test
#   tools/prueba_compartida.sh --instalado  the installed package (group tarvo)
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
cd "$raiz"
if [[ $(id -u) -ne 0 ]]; then
  echo "prueba_compartida.sh: hace falta ser root (crea usuarios)" >&2
  exit 1
fi
fallo() { echo "FALLO: $*" >&2; exit 1; }
tools/preparar.sh --compartida

tmp=$(mktemp -d)
chmod 755 "$tmp"
sufijo=$$
a=tarvo_a_$sufijo b=tarvo_b_$sufijo
grupo_propio=
limpiar() {
  userdel "$a" 2>/dev/null || true
  userdel "$b" 2>/dev/null || true
  [[ -z $grupo_propio ]] || groupdel "$grupo_propio" 2>/dev/null || true
  rm -rf "$tmp"
}
trap limpiar EXIT

if [[ ${1:-} == --instalado ]]; then
  grupo=tarvo
  tarvo=/usr/bin/tarvo
  carpeta=/var/lib/tarvo
else
  build=$(cd "${1:-build}" && pwd)
  prefijo="$tmp/prefijo"
  cmake --install "$build" --prefix "$prefijo" >/dev/null
  tarvo="$prefijo/bin/tarvo"
  carpeta="$prefijo/var/lib/tarvo"
  grupo=tarvo_c_$sufijo
  grupo_propio=$grupo
  # The group step of doc/instalacion.md, for this group and folder.
  groupadd --system "$grupo"
  chgrp "$grupo" "$carpeta" "$carpeta/TARVO_ESCRITURA.db"
  chmod 2770 "$carpeta"
  chmod 660 "$carpeta/TARVO_ESCRITURA.db"
fi
base="$carpeta/TARVO_ESCRITURA.db"
[[ -f $base ]] || fallo "no hay base de escritura en $carpeta"

# Each member has a home of its own, a balance of its own and a parameter
# file in a work folder there.
for u in "$a" "$b"; do
  mkdir -p "$tmp/$u/trabajo"
  useradd --no-create-home --home-dir "$tmp/$u" --groups "$grupo" --shell /bin/sh "$u"
done
cp examples/balance_ejemplo.txt "$tmp/$a/trabajo/saldos.txt"
# B's balance file differs by a line that is no balance, and B converts
# it for model 201.
{ echo "Balance de $b"; cat examples/balance_ejemplo.txt; } > "$tmp/$b/trabajo/saldos.txt"
modelo_de() { if [[ $1 == "$a" ]]; then echo 200; else echo 201; fi; }
parametros() { # FILE USER LANGUAGE [CONFIGURATION SECTION]
  printf '[PARAMETROS]\r\nACCION=CONVERTIR\r\nIDIOMA=%s\r\nMODELO=%s\r\nFicheroEntrada=saldos.txt\r\nFicheroSalida=resultado.txt\r\nFicheroObtenido=\r\n%s' \
    "$3" "$(modelo_de "$2")" "${4:-}" > "$1"
}
for u in "$a" "$b"; do
  parametros "$tmp/$u/trabajo/p.ini" "$u" C
  chown -R "$u:" "$tmp/$u"
done
# A run of user U (root as well) in its work folder; its standard error in
# $tmp/errores.
como() {
  local u=$1
  shift
  local trabajo="$tmp/$u/trabajo"
  if [[ $u == root ]]; then
    (cd "$trabajo" && env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_STATE_HOME HOME="$tmp/root" "$@")
  else
    (cd "$trabajo" && runuser -u "$u" -- env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_STATE_HOME "$@")
  fi 2>"$tmp/errores"
}
convierte() { # USER [PARAMETER FILE]: exit 0, FicheroObtenido set, no word on standard error
  local estado=0
  como "$1" "$tarvo" "${2:-p.ini}" || estado=$?
  [[ $estado -eq 0 ]] || fallo "$1: estado $estado: $(cat "$tmp/errores")"
  [[ ! -s $tmp/errores ]] || fallo "$1: $(cat "$tmp/errores")"
  grep -q '^FicheroObtenido=resultado.txt' "$tmp/$1/trabajo/${2:-p.ini}" || fallo "$1: FicheroObtenido"
}
copias_de() { # USER: the user's backups are whole, the user's own, in a private folder
  local u=$1 estado="$tmp/$1/.local/state/tarvo"
  [[ $(stat -c '%U %a' "$estado") == "$u 700" ]] || fallo "$u: carpeta de estado $(stat -c '%U %a' "$estado")"
  for copia in PARAMETROS.BAK ENTRADA.BAK SALIDA.BAK; do
    [[ $(stat -c %U "$estado/$copia") == "$u" ]] || fallo "$u: $copia no es suya"
  done
  cmp -s "$estado/ENTRADA.BAK" "$tmp/$u/trabajo/saldos.txt" || fallo "$u: ENTRADA.BAK ajena"
  cmp -s "$estado/SALIDA.BAK" "$tmp/$u/trabajo/resultado.txt" || fallo "$u: SALIDA.BAK ajena"
}

# Each member's backups are its own, whoever ran last; root's are root's.
mkdir -p "$tmp/root/trabajo"
cp "$tmp/$b/trabajo/saldos.txt" "$tmp/root/trabajo/saldos.txt"
parametros "$tmp/root/trabajo/p.ini" root C
convierte "$a"
convierte "$b"
convierte root
convierte "$a"
copias_de "$a"
copias_de "$b"
copias_de root
cmp -s "$tmp/$a/trabajo/resultado.txt" "$tmp/$b/trabajo/resultado.txt" && fallo "los dos balances dan lo mismo"
[[ $(ls -A "$carpeta") == TARVO_ESCRITURA.db ]] || fallo "en la carpeta compartida: $(ls -A "$carpeta")"
echo "copias: cada usuario las suyas, en su carpeta de estado"
cp "$tmp/$b/trabajo/resultado.txt" "$tmp/resultado_b"

# A's writer is killed in a transaction (umask 077), its journal left in the
# shared folder; B's next run (tarvo-util's review, which only reads)
# recovers the database, and B converts as before; and so does root's run
# after another such kill, with B's run after it.
escritor_matado() { tools/escritor_matado.sh "$a" "$base"; }
escritor_matado
# tarvo-util only reads the database, and recovers it all the same.
como "$b" "$(dirname "$tarvo")/tarvo-util" revisar p.ini >/dev/null ||
  fallo "tarvo-util tras la caída de $a: $(cat "$tmp/errores")"
[[ ! -e $base-journal ]] || fallo "el diario de $a sigue ahí"
convierte "$b"
cmp -s "$tmp/$b/trabajo/resultado.txt" "$tmp/resultado_b" || fallo "tras la caída de $a, otro resultado"
escritor_matado
convierte root
convierte "$b"
cmp -s "$tmp/$b/trabajo/resultado.txt" "$tmp/resultado_b" || fallo "tras la recuperación de root, otro resultado"
[[ $(sqlite3 "$base" 'PRAGMA integrity_check') == ok ]] || fallo "base dañada"
[[ $(stat -c '%G' "$base") == "$grupo" && $(( 0$(stat -c %a "$base") & 060 )) -eq 060 ]] ||
  fallo "base: $(stat -c '%G %a' "$base")"
echo "escritura matada: la siguiente ejecución de otro miembro la deshace y convierte"

# Links A plants in the shared folder, at the old backup names and beside
# the database, do not stop B's runs.
for nombre in SALIDA.BAK ENTRADA.BAK PARAMETROS.BAK .SALIDA.BAK.tarvo.XXXXXX; do
  runuser -u "$a" -- ln -s "$tmp/$a/trabajo/saldos.txt" "$carpeta/$nombre"
done
convierte "$b"
copias_de "$b"
cmp -s "$tmp/$a/trabajo/saldos.txt" examples/balance_ejemplo.txt || fallo "un enlace de $a escrito"
# B may tidy them away: the folder is not sticky.
runuser -u "$b" -- rm "$carpeta/SALIDA.BAK" || fallo "$b no puede quitar el enlace de $a"
find "$carpeta" -mindepth 1 -maxdepth 1 -type l -delete
echo "enlaces de $a en la carpeta compartida: $b convierte"

# A configuration of its own that keeps a backup in the shared folder works
# as before: B replaces the copy A left, and a link A puts there instead is
# refused with its reason.
lectura=$(cd "$(dirname "$(readlink -f "$tarvo")")/../../share/tarvo" && pwd)/TARVO_LECTURA.db
propia=$(printf '[CONFIGURACION]\r\nCOPYRIGHT=Zelveria\r\nCONFIGURACION=%s\r\nBASEDATOS=%s\r\nFicheroSalidaBAK=%s\r\n' \
  "$lectura" "$base" "$carpeta/COMUN.BAK")
for u in "$a" "$b"; do
  parametros "$tmp/$u/trabajo/propia.ini" "$u" C "$propia"
  chown "$u:" "$tmp/$u/trabajo/propia.ini"
done
convierte "$a" propia.ini
convierte "$b" propia.ini
[[ $(stat -c %U "$carpeta/COMUN.BAK") == "$b" ]] || fallo "$b no sustituyó COMUN.BAK"
cmp -s "$carpeta/COMUN.BAK" "$tmp/$b/trabajo/resultado.txt" || fallo "COMUN.BAK no es de $b"
runuser -u "$a" -- ln -sf "$tmp/$a/trabajo/saldos.txt" "$carpeta/COMUN.BAK"
estado=0
como "$b" "$tarvo" propia.ini || estado=$?
[[ $estado -eq 1 ]] && grep -qF "es un enlace simbólico de otro usuario" "$tmp/errores" ||
  fallo "enlace en una ruta compartida: estado $estado: $(cat "$tmp/errores")"
rm -f "$carpeta/COMUN.BAK"
echo "una ruta compartida de la configuración: como antes"

# A backup that cannot be made (a file where B's state folder would be) is
# said once for each copy, in the run's language; the conversion succeeds.
rm -rf "$tmp/$b/.local/state/tarvo"
runuser -u "$b" -- touch "$tmp/$b/.local/state/tarvo"
for idioma in C E; do
  parametros "$tmp/$b/trabajo/p.ini" "$b" "$idioma"
  chown "$b:" "$tmp/$b/trabajo/p.ini"
  estado=0
  como "$b" "$tarvo" p.ini || estado=$?
  [[ $estado -eq 0 ]] || fallo "sin copias ($idioma): estado $estado: $(cat "$tmp/errores")"
  texto="No se ha podido hacer la copia de seguridad '"
  [[ $idioma == E ]] && texto="Ezin izan da segurtasun-kopia hau egin: '"
  for copia in PARAMETROS.BAK ENTRADA.BAK SALIDA.BAK; do
    [[ $(grep -cF "$texto$tmp/$b/.local/state/tarvo/$copia'" "$tmp/errores") -eq 1 ]] ||
      fallo "sin copias ($idioma), $copia: $(cat "$tmp/errores")"
  done
  cmp -s "$tmp/$b/trabajo/resultado.txt" "$tmp/resultado_b" || fallo "sin copias ($idioma): otro resultado"
done
echo "copia imposible:"; cat "$tmp/errores"
echo "carpeta compartida correcta ($carpeta, grupo $grupo)"
