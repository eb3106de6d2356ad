#!/usr/bin/env bash
# Leaves what a writer killed in a transaction leaves: runs the sqlite3
# shell as USER (umask 077) on the write database DATABASE, changes every
# formula in one transaction with few pages in memory (so that changed
# pages reach the database file itself) and kills it with SIGKILL once its
# journal is there. Fails unless USER's journal is left. Needs root.
#
#   tools/escritor_matado.sh USER DATABASE
set -euo pipefail
usuario=$1 base=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
chown "$usuario" "$tmp"
mkfifo "$tmp/ordenes"
chown "$usuario" "$tmp/ordenes"
runuser -u "$usuario" -- sh -c 'umask 077; echo $$ > "$1"; exec sqlite3 "$2"' _ "$tmp/pid" "$base" \
  <"$tmp/ordenes" >/dev/null 2>&1 &
lanzado=$!
exec 3>"$tmp/ordenes"
echo "PRAGMA cache_size=1; BEGIN; UPDATE CORRESPONDENCIA SET CALCULO='9999'||CALCULO;" >&3
for _ in $(seq 100); do
  [[ -s $base-journal ]] && break
  sleep 0.05
done
sleep 0.2
kill -9 "$(cat "$tmp/pid")"
wait "$lanzado" 2>/dev/null || true
exec 3>&-
if [[ $(stat -c %U "$base-journal" 2>/dev/null) != "$usuario" ]]; then
  echo "FALLO: no quedó el diario de $usuario en $base-journal" >&2
  exit 1
fi
