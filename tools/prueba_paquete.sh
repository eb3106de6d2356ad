#!/usr/bin/env bash
# Builds the Debian package and checks it with lintian (pedantic: no error and
# no warning), installs it with apt-get, reads the three manual pages,
# converts the shipped example with the installed program as a member of the
# group tarvo and prints the item list with the installed tarvo-lista-pdf,
# tries the shared write folder with two members (tools/prueba_compartida.sh),
# reinstalls it over an administrator's edit of /etc/tarvo/TARVO.INI, a
# dpkg-statoverride of /var/lib/tarvo and the earlier sticky layout with an
# edited formula, then purges the package: nothing of it may stay in /usr,
# /etc or /var/lib, and the system group stays. Needs root (CI runs as root).
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
cd "$raiz"
if [[ $(id -u) -ne 0 ]]; then
  echo "prueba_paquete.sh: hace falta ser root (apt-get install)" >&2
  exit 1
fi
fallo() { echo "FALLO: $*" >&2; exit 1; }

tools/preparar.sh --paquete --compartida
tools/paquete.sh >/dev/null
deb=$(ls "$raiz"/build-paquete/tarvo_*.deb)
# Root is how CI runs; lintian's note about it is no finding.
lintian --pedantic --fail-on error,warning "$deb" 2>&1 | grep -v 'running with root privileges' ||
  true
lintian --pedantic --fail-on error,warning "$deb" >/dev/null 2>&1 || fallo "lintian"
echo "lintian: sin errores ni avisos"

export DEBIAN_FRONTEND=noninteractive
usuario=tarvo_prueba_$$
trabajo=$(mktemp -d)
limpiar() {
  apt-get purge -y -qq tarvo >/dev/null 2>&1 || true
  dpkg-statoverride --remove /var/lib/tarvo >/dev/null 2>&1 || true
  userdel "$usuario" 2>/dev/null || true
  rm -rf "$trabajo"
}
trap limpiar EXIT
apt-get install -y -qq "$deb" >/dev/null
mapfile -t instalados < <(dpkg-query -L tarvo | grep -E '^/(usr|var|etc)/')

tarvo --version
# The batch program carries its own C++ runtime; the windows program beside it
# keeps the shared one, the Qt module's.
[[ -x /usr/lib/tarvo/tarvo-ventanas ]] || fallo "falta /usr/lib/tarvo/tarvo-ventanas"
! ldd /usr/lib/tarvo/tarvo | grep -qE 'libstdc\+\+|libgcc_s' || fallo "tarvo carga libstdc++"
# The shared write folder: the group's, set-group-id and not sticky, with
# the write database alone.
[[ $(stat -c '%U:%G %a' /var/lib/tarvo) == "root:tarvo 2770" ]] ||
  fallo "/var/lib/tarvo: $(stat -c '%U:%G %a' /var/lib/tarvo)"
[[ $(ls -A /var/lib/tarvo) == TARVO_ESCRITURA.db ]] || fallo "en /var/lib/tarvo: $(ls -A /var/lib/tarvo)"
# TARVO.INI: the administrator's conffile in /etc/tarvo, found beside the program.
[[ $(readlink /usr/lib/tarvo/TARVO.INI) == /etc/tarvo/TARVO.INI ]] || fallo "/usr/lib/tarvo/TARVO.INI no lleva a /etc/tarvo"
dpkg-query -W -f='${Conffiles}\n' tarvo | grep -q '^ /etc/tarvo/TARVO.INI ' || fallo "TARVO.INI no es un conffile"
for pagina in tarvo tarvo-util tarvo-lista-pdf; do
  man -P cat "$pagina" 2>/dev/null | grep -q "^NAME" || fallo "man $pagina"
done
man -P cat tarvo-util | grep -q 'comprobar' || fallo "man tarvo-util no dice las subórdenes"
! grep -q /usr/local /usr/lib/tarvo/TARVO.INI || fallo "TARVO.INI nombra /usr/local"
for documento in README.md doc/ficheros.md doc/instalacion.md doc/utilidades.md copyright changelog.gz; do
  [[ -f /usr/share/doc/tarvo/$documento ]] || fallo "falta /usr/share/doc/tarvo/$documento"
done

useradd --no-create-home --home-dir "$trabajo/casa" --groups tarvo "$usuario"
mkdir "$trabajo/casa"
cp examples/balance_ejemplo.txt "$trabajo/saldos.txt"
printf '[PARAMETROS]\r\nACCION=CONVERTIR\r\nIDIOMA=C\r\nMODELO=200\r\nFicheroEntrada=saldos.txt\r\nFicheroSalida=resultado.txt\r\nFicheroObtenido=\r\n' \
  > "$trabajo/p.ini"
chown -R "$usuario" "$trabajo"
como_usuario() { (cd "$trabajo" && runuser -u "$usuario" -- env -u DISPLAY -u WAYLAND_DISPLAY "$@"); }
como_usuario tarvo p.ini
grep -q '^FicheroObtenido=resultado.txt' "$trabajo/p.ini" || fallo "FicheroObtenido"
echo "paquete correcto: $(grep -c . "$trabajo/resultado.txt") partidas convertidas por $usuario"
[[ $(command -v tarvo-lista-pdf) == /usr/bin/tarvo-lista-pdf ]] || fallo "tarvo-lista-pdf no está en /usr/bin"
como_usuario tarvo-lista-pdf p.ini lista.pdf 2>"$trabajo/errores" || fallo "tarvo-lista-pdf: $(cat "$trabajo/errores")"
[[ $(head -c 5 "$trabajo/lista.pdf") == "%PDF-" ]] || fallo "tarvo-lista-pdf no ha escrito un PDF"
[[ -s $trabajo/casa/.local/state/tarvo/SALIDA.BAK ]] || fallo "no hay copias en la carpeta de estado de $usuario"
como_usuario tarvo-util estados p.ini estados.pdf 2>"$trabajo/errores" ||
  fallo "tarvo-util estados: $(cat "$trabajo/errores")"
[[ $(head -c 5 "$trabajo/estados.pdf") == "%PDF-" ]] || fallo "tarvo-util estados no ha escrito un PDF"
man -P cat tarvo-util | grep -q 'estados' || fallo "man tarvo-util no dice estados"

# Someone outside the group is told why, in the run's language, and gets no result.
ajeno=tarvo_ajeno_$$ miembro=tarvo_miembro_$$
useradd --no-create-home "$ajeno"
limpiar_ajeno() {
  userdel "$ajeno" 2>/dev/null || true
  userdel "$miembro" 2>/dev/null || true
  limpiar
}
trap limpiar_ajeno EXIT
for idioma in E C; do
  sed "s/^IDIOMA=.*/IDIOMA=$idioma\r/; s/^FicheroSalida=.*/FicheroSalida=ajeno.txt\r/" \
    "$trabajo/p.ini" > "$trabajo/ajeno.ini"
  chmod 666 "$trabajo/ajeno.ini"
  chmod 777 "$trabajo"
  estado=0
  (cd "$trabajo" && runuser -u "$ajeno" -- env -u DISPLAY -u WAYLAND_DISPLAY tarvo ajeno.ini) \
    2>"$trabajo/errores" || estado=$?
  [[ $estado -eq 1 && ! -e "$trabajo/ajeno.txt" ]] || fallo "fuera del grupo: estado $estado"
  esperado="no tiene permiso para escribir en '/var/lib/tarvo'; pida que le añadan al grupo tarvo"
  [[ $idioma == E ]] && esperado="ez duzu '/var/lib/tarvo' idazteko baimenik; eskatu talde honetan sartzeko: tarvo"
  grep -qF "$esperado" "$trabajo/errores" || fallo "fuera del grupo ($idioma): $(cat "$trabajo/errores")"
done
echo "fuera del grupo:"; cat "$trabajo/errores"

# Two members sharing the installed write folder.
tools/prueba_compartida.sh --instalado

reinstalar() { apt-get install -y -qq --reinstall "$deb" >/dev/null; }
# An administrator's edit of TARVO.INI survives a reinstall.
sed -i 's#^FicheroEntradaBAK=.*#FicheroEntradaBAK=#' /etc/tarvo/TARVO.INI
reinstalar
grep -q '^FicheroEntradaBAK=$' /etc/tarvo/TARVO.INI || fallo "se perdió la edición de TARVO.INI"
# A dpkg-statoverride of the write folder is kept by a reinstall; without
# one the folder gets the package's mode back.
dpkg-statoverride --add root tarvo 2775 /var/lib/tarvo
reinstalar
[[ $(stat -c %a /var/lib/tarvo) == 2775 ]] || fallo "statoverride: $(stat -c %a /var/lib/tarvo)"
dpkg-statoverride --remove /var/lib/tarvo
# The earlier layout (sticky, the backups shared), with a formula edited in
# the write database and the journal a member's killed writer left there,
# which stopped every other member: reinstalled, the folder is 2770, the
# formula stays, and the next member's run rolls the killed write back.
chmod 3770 /var/lib/tarvo
touch /var/lib/tarvo/SALIDA.BAK
sqlite3 /var/lib/tarvo/TARVO_ESCRITURA.db \
  "UPDATE CORRESPONDENCIA SET CALCULO=CALCULO||'+0' WHERE MODELO=200 AND PARTIDA=2351"
formula=$(sqlite3 /var/lib/tarvo/TARVO_ESCRITURA.db \
  "SELECT CALCULO FROM CORRESPONDENCIA WHERE MODELO=200 AND PARTIDA=2351")
useradd --no-create-home --groups tarvo "$miembro"
tools/escritor_matado.sh "$miembro" /var/lib/tarvo/TARVO_ESCRITURA.db
reinstalar
como_usuario tarvo p.ini || fallo "tras la capa anterior, $usuario no convierte"
userdel "$miembro"
[[ $(stat -c %a /var/lib/tarvo) == 2770 ]] || fallo "tras la capa anterior: $(stat -c %a /var/lib/tarvo)"
[[ $(sqlite3 /var/lib/tarvo/TARVO_ESCRITURA.db \
  "SELECT CALCULO FROM CORRESPONDENCIA WHERE MODELO=200 AND PARTIDA=2351") == "$formula" && $formula == *+0 ]] ||
  fallo "se perdió la fórmula editada"
[[ ! -e /var/lib/tarvo/TARVO_ESCRITURA.db-journal ]] || fallo "tras la capa anterior queda el diario"
rm /var/lib/tarvo/SALIDA.BAK
echo "reinstalado: TARVO.INI editado, statoverride y fórmula editada se conservan"

apt-get purge -y -qq tarvo >/dev/null
for ruta in "${instalados[@]}" /var/lib/tarvo; do
  # Folders the package shares with others (/usr/bin, /usr/share/man, ...) stay.
  if [[ -e $ruta || -L $ruta ]] && ! [[ -d $ruta && $ruta != */tarvo* ]]; then
    fallo "queda $ruta"
  fi
done
getent group tarvo >/dev/null || fallo "se ha borrado el grupo tarvo"
[[ ! -e /etc/tarvo ]] || fallo "queda /etc/tarvo"
echo "paquete purgado: nada en /usr, /etc ni /var/lib; el grupo tarvo sigue"
