#!/usr/bin/env bash
# Runs the built test suite again as an unprivileged user that it makes for
# the purpose, so that the tests that only mean something without the
# super-user's rights (permissions do not stop root) run somewhere too. Needs
# root; CI runs it after tools/pruebas.sh. The build folder is lent to that
# user while the suite runs (ctest writes its logs there) and the folders
# above it get search permission if they lack it; all is given back after.
#
#   tools/pruebas_usuario.sh [build directory, default build]
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
cd "$raiz"
if [[ $(id -u) -ne 0 ]]; then
  echo "pruebas_usuario.sh: hace falta ser root (crea un usuario)" >&2
  exit 1
fi
dir=$(cd "${1:-build}" && pwd)
usuario=tarvo_ci_$$
trabajo=$(mktemp -d)
propietario=$(stat -c %u:%g "$dir")
sin_paso=()
limpiar() {
  chown -R "$propietario" "$dir" || true
  for d in "${sin_paso[@]}"; do chmod o-x "$d" || true; done
  userdel "$usuario" 2>/dev/null || true
  rm -rf "$trabajo"
}
trap limpiar EXIT
useradd --system --no-create-home --shell /usr/sbin/nologin "$usuario"
# The sources and the build must be reachable: search permission on every
# folder above them that lacks it (a temporary folder made 0700, as CI's).
d=$raiz
while [[ "$d" != "/" ]]; do
  if [[ $(( 0$(stat -c %a "$d") & 01 )) -eq 0 ]]; then
    chmod o+x "$d"
    sin_paso+=("$d")
  fi
  d=$(dirname "$d")
done
chown -R "$usuario" "$dir"
chown "$usuario" "$trabajo"
trabajos=$(nproc 2>/dev/null || echo 2)
echo "La batería de pruebas como $usuario (sin privilegios):"
runuser -u "$usuario" -- env TMPDIR="$trabajo" HOME="$trabajo" \
  ctest --test-dir "$dir" --output-on-failure -j "$trabajos" --timeout 300
