#!/usr/bin/env bash
# Builds the Debian package, installs it with apt-get, converts the shipped
# example with the installed program as a member of the group tarvo, shows
# the manual page, and removes the package again. Needs root (CI runs as root).
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
cd "$raiz"
if [[ $(id -u) -ne 0 ]]; then
  echo "prueba_paquete.sh: hace falta ser root (apt-get install)" >&2
  exit 1
fi

tools/paquete.sh >/dev/null
export DEBIAN_FRONTEND=noninteractive
apt-get install -y -qq "$raiz"/build-paquete/tarvo_*.deb >/dev/null
trap 'apt-get remove -y -qq tarvo >/dev/null || true' EXIT

tarvo --version
# The shared write folder: the group's, set-group-id and sticky.
[[ $(stat -c %a /var/lib/tarvo) == 3770 ]] || { echo "/var/lib/tarvo no tiene el modo 3770" >&2; exit 1; }
man -P cat tarvo | grep -q 'parameter-file'
usuario=tarvo_prueba_$$
useradd --no-create-home --groups tarvo "$usuario"
trabajo=$(mktemp -d)
trap 'apt-get remove -y -qq tarvo >/dev/null || true; userdel "$usuario" 2>/dev/null || true; rm -rf "$trabajo"' EXIT
cp examples/balance_ejemplo.txt "$trabajo/saldos.txt"
printf '[PARAMETROS]\r\nACCION=CONVERTIR\r\nIDIOMA=C\r\nMODELO=200\r\nFicheroEntrada=saldos.txt\r\nFicheroSalida=resultado.txt\r\nFicheroObtenido=\r\n' \
  > "$trabajo/p.ini"
chown -R "$usuario" "$trabajo"
(cd "$trabajo" && runuser -u "$usuario" -- env -u DISPLAY -u WAYLAND_DISPLAY tarvo p.ini)
grep -q '^FicheroObtenido=resultado.txt' "$trabajo/p.ini"
echo "paquete correcto: $(grep -c . "$trabajo/resultado.txt") partidas convertidas por $usuario"
apt-get remove -y -qq tarvo >/dev/null
! command -v tarvo >/dev/null
echo "paquete retirado"
