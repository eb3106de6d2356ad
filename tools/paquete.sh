#!/usr/bin/env bash
# Builds the Debian package of TARVO (build-paquete/tarvo_<version>_<arch>.deb),
# installed under /usr with its write folder /var/lib/tarvo. Install it with
#   sudo apt-get install ./build-paquete/tarvo_*.deb
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
cd "$raiz"

tools/preparar.sh
# Debian's build flags with every hardening feature (fortified functions,
# stack protector, read-only relocations bound at start).
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
banderas_cxx="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
banderas_ld=$(dpkg-buildflags --get LDFLAGS)
# The write folder is named outright, so a build folder configured before
# for another prefix cannot leave its paths in the package's TARVO.INI.
cmake -S . -B build-paquete -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DTARVO_DIR_ESCRITURA=/var/lib/tarvo -DTARVO_TESTS=OFF -DTARVO_BENCHMARKS=OFF \
  -DCMAKE_CXX_FLAGS="$banderas_cxx" -DCMAKE_EXE_LINKER_FLAGS="$banderas_ld" \
  -DCMAKE_SHARED_LINKER_FLAGS="$banderas_ld" -DCMAKE_MODULE_LINKER_FLAGS="$banderas_ld" >/dev/null
trabajos=$(nproc 2>/dev/null || echo 2)
((trabajos > 8)) && trabajos=8
cmake --build build-paquete -j "$trabajos" >/dev/null
(cd build-paquete && cpack -G DEB)
ls "$raiz"/build-paquete/tarvo_*.deb
