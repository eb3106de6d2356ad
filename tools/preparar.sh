#!/usr/bin/env bash
# Installs what building and testing TARVO needs and is missing: Debian
# packages, through apt-get when run as root; otherwise says exactly what to
# install and stops.
#
#   tools/preparar.sh [--benchmarks] [--paquete] [--compartida] [--fuzz]
# --fuzz makes clang and libFuzzer required (CI, which runs the fuzz
# targets), where otherwise they are only installed when root can.
set -euo pipefail
con() { local o; for o in "${argumentos[@]}"; do [[ "$o" == "$1" ]] && return 0; done; return 1; }
argumentos=("$@")

paquetes=(build-essential cmake pkg-config qt6-base-dev libgl-dev libsqlite3-dev libcups2-dev
          googletest libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core
          poppler-utils clang-format)
# Optional extras: the whole-process benchmark script (bench/proceso.sh) uses
# hyperfine, and sqlite3 for the query it compares against, when asked.
if con --benchmarks; then paquetes+=(hyperfine sqlite3); fi
# The package test (tools/prueba_paquete.sh) checks the .deb with lintian and
# reads the installed manual pages with man.
if con --paquete; then paquetes+=(lintian man-db); fi
# The shared-folder test (tools/prueba_compartida.sh) kills a writer of its
# own, the sqlite3 shell, in a transaction.
if con --compartida; then paquetes+=(sqlite3); fi
# The fuzz targets (fuzz/ejecutar.sh) need clang with libFuzzer. They are
# optional: installed when we can, never a reason to stop, since the program
# and its tests build without them; with --fuzz they are required.
opcionales=(clang-14 libclang-rt-14-dev)
if con --fuzz; then
  paquetes+=("${opcionales[@]}")
  opcionales=()
fi

faltan=()
for p in "${paquetes[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    faltan+=("$p")
  fi
done

faltan_opcionales=()
for p in "${opcionales[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    faltan_opcionales+=("$p")
  fi
done
if [[ ${#faltan_opcionales[@]} -gt 0 ]]; then
  if [[ $(id -u) -eq 0 ]]; then
    faltan+=("${faltan_opcionales[@]}")
  else
    echo "Para los objetivos de fuzzing (opcionales): sudo apt-get install ${faltan_opcionales[*]}" >&2
  fi
fi

if [[ ${#faltan[@]} -eq 0 ]]; then
  exit 0
fi

if [[ $(id -u) -eq 0 ]]; then
  echo "Instalando: ${faltan[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq "${faltan[@]}"
else
  echo "Faltan paquetes. Instálelos como administrador con:" >&2
  echo "  sudo apt-get install ${faltan[*]}" >&2
  exit 1
fi
