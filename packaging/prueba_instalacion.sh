#!/usr/bin/env bash
# The installed program, as a user runs it: installs the build into a staging
# folder (DESTDIR), then converts the shipped example with the installed copy,
# from another folder, as a user who is not root (nobody, when the test runs
# as root). Usage: prueba_instalacion.sh BUILD_DIR INSTALL_PREFIX SOURCE_DIR
set -euo pipefail
build=$1 prefijo=$2 fuentes=$3

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
chmod 755 "$tmp"
raiz="$tmp/raiz"
DESTDIR="$raiz" cmake --install "$build" >/dev/null

trabajo="$tmp/trabajo"
mkdir "$trabajo"
cp "$fuentes/examples/balance_ejemplo.txt" "$trabajo/saldos.txt"
printf '[PARAMETROS]\r\nACCION=CONVERTIR\r\nIDIOMA=C\r\nMODELO=200\r\nFicheroEntrada=saldos.txt\r\nFicheroSalida=resultado.txt\r\nFicheroObtenido=\r\n' \
  > "$trabajo/p.ini"
escritura=$(sed -n 's#^BASEDATOS=(\$APP.PATH)/\(.*\)/TARVO_ESCRITURA.db\r\{0,1\}$#\1#p' \
  "$raiz$prefijo/lib/tarvo/TARVO.INI")
carpeta_escritura=$(cd "$raiz$prefijo/lib/tarvo/$escritura" && pwd)

como_usuario=()
if [[ $(id -u) -eq 0 ]]; then
  chown -R 65534:65534 "$trabajo" "$carpeta_escritura"
  como_usuario=(setpriv --reuid=65534 --regid=65534 --clear-groups --)
fi
# The user's state folder, where the backups go, is made by the run.
carpeta_estado="$trabajo/estado"
ejecutar() {
  (cd "$trabajo" && "${como_usuario[@]}" env -u DISPLAY -u WAYLAND_DISPLAY \
    XDG_STATE_HOME="$carpeta_estado" "$raiz$prefijo/bin/tarvo" "$@")
}

fallo() { echo "FALLO: $*" >&2; exit 1; }

estado=0
ejecutar p.ini 2>"$tmp/errores" || estado=$?
[[ $estado -eq 0 ]] || fallo "estado $estado: $(cat "$tmp/errores")"
obtenido=$(sed -n 's/^FicheroObtenido=\(.*\)\r$/\1/p' "$trabajo/p.ini")
[[ "$obtenido" == resultado.txt ]] || fallo "FicheroObtenido='$obtenido'"
lineas=$(grep -c . "$trabajo/resultado.txt")
[[ $lineas -gt 0 ]] || fallo "resultado vacío"
[[ $(grep -cvE $'^KX7RT[0-9]{4}[+-][0-9]{14}\r$' "$trabajo/resultado.txt") -eq 0 ]] ||
  fallo "líneas mal formadas"
# The backups went to the user's own state folder, made private, and the
# write folder holds the write database alone.
for copia in PARAMETROS.BAK ENTRADA.BAK SALIDA.BAK; do
  [[ -f "$carpeta_estado/tarvo/$copia" ]] || fallo "falta $copia en la carpeta de estado"
done
cmp -s "$trabajo/resultado.txt" "$carpeta_estado/tarvo/SALIDA.BAK" || fallo "SALIDA.BAK distinta"
[[ $(stat -c %a "$carpeta_estado" "$carpeta_estado/tarvo" | sort -u) == 700 ]] || fallo "carpeta de estado no privada"
[[ $(ls -A "$carpeta_escritura") == TARVO_ESCRITURA.db ]] ||
  fallo "carpeta de escritura: $(ls -A "$carpeta_escritura")"
# TARVO.INI is found beside the program through a link into <prefix>/etc/tarvo.
[[ $(readlink "$raiz$prefijo/lib/tarvo/TARVO.INI") == ../../etc/tarvo/TARVO.INI ]] ||
  fallo "TARVO.INI: $(readlink "$raiz$prefijo/lib/tarvo/TARVO.INI")"
# With a display the run goes to the windows program beside the program (a
# build with Qt has one), found through the link in bin: here the display
# cannot be opened, so it says so and converts with the console.
if [[ -x "$build/bin/tarvo-ventanas" ]]; then
  [[ -x "$raiz$prefijo/lib/tarvo/tarvo-ventanas" ]] || fallo "falta lib/tarvo/tarvo-ventanas"
  rm -f "$trabajo/resultado.txt"
  estado=0
  (cd "$trabajo" && "${como_usuario[@]}" env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:9999 \
    XDG_STATE_HOME="$carpeta_estado" "$raiz$prefijo/bin/tarvo" p.ini) 2>"$tmp/errores" || estado=$?
  [[ $estado -eq 0 ]] || fallo "con pantalla: estado $estado: $(cat "$tmp/errores")"
  [[ $(cat "$tmp/errores") == "TARVO: No se pudo cargar la interfaz gráfica: no se puede abrir la pantalla" ]] ||
    fallo "con pantalla: $(cat "$tmp/errores")"
  cmp -s "$trabajo/resultado.txt" "$carpeta_estado/tarvo/SALIDA.BAK" || fallo "con pantalla: otro resultado"
fi

# A write folder the user may not write: the reason in the user's terms, a
# failed run, and no result file.
if [[ ${#como_usuario[@]} -gt 0 ]]; then
  chown -R 0:0 "$carpeta_escritura"
  chmod 755 "$carpeta_escritura"
  chmod 644 "$carpeta_escritura/TARVO_ESCRITURA.db"
  rm -f "$trabajo/resultado.txt"
  estado=0
  ejecutar p.ini 2>"$tmp/errores" || estado=$?
  [[ $estado -eq 1 ]] || fallo "carpeta sin permiso: estado $estado"
  grep -qF "no tiene permiso para escribir en '$carpeta_escritura'" "$tmp/errores" ||
    fallo "carpeta sin permiso: $(cat "$tmp/errores")"
  [[ ! -e "$trabajo/resultado.txt" ]] || fallo "carpeta sin permiso: quedó un resultado"
fi

# --help in an empty folder leaves it empty.
vacia="$tmp/vacia"
mkdir "$vacia"
[[ ${#como_usuario[@]} -eq 0 ]] || chown 65534:65534 "$vacia"
(cd "$vacia" && "${como_usuario[@]}" "$raiz$prefijo/bin/tarvo" --help >/dev/null)
[[ -z $(ls -A "$vacia") ]] || fallo "--help dejó ficheros"
# Another prefix chosen when installing: everything lands below it.
otro="$tmp/otro"
cmake --install "$build" --prefix "$otro" >/dev/null
[[ $("$otro/bin/tarvo" --version | head -n 1) == "TARVO 1.02" ]] || fallo "--prefix: el enlace no lleva al programa"
[[ -f "$otro/lib/tarvo/$escritura/TARVO_ESCRITURA.db" ]] || fallo "--prefix: falta la base de escritura"
# An edited TARVO.INI is kept by the next install, the delivered one beside it.
echo '; editado' >> "$otro/etc/tarvo/TARVO.INI"
cmake --install "$build" --prefix "$otro" >/dev/null
grep -q '^; editado' "$otro/lib/tarvo/TARVO.INI" || fallo "--prefix: TARVO.INI editado sustituido"
cmp -s "$otro/etc/tarvo/TARVO.INI.nuevo" "$raiz$prefijo/etc/tarvo/TARVO.INI" ||
  fallo "--prefix: falta TARVO.INI.nuevo"
# tarvo-lista-pdf prints through Qt: a build without Qt has none.
programas=(tarvo-util)
[[ ! -x "$build/bin/tarvo-lista-pdf" ]] || programas+=(tarvo-lista-pdf)
for programa in "${programas[@]}"; do
  [[ -x "$otro/bin/$programa" ]] || fallo "--prefix: falta $programa"
done
# The shell completion of tarvo-util's subcommands.
completado=$(bash -c 'source "$1"; COMP_WORDS=(tarvo-util c); COMP_CWORD=1; _tarvo_util
  echo "${COMPREPLY[*]}"' _ "$otro/share/bash-completion/completions/tarvo-util")
[[ $completado == "cuenta comprobar casos" ]] || fallo "completado de tarvo-util: '$completado'"
for pagina in tarvo "${programas[@]}"; do
  gzip -t "$otro/share/man/man1/$pagina.1.gz" || fallo "--prefix: falta la página $pagina(1)"
done
echo "instalación correcta: $lineas partidas"
