#!/bin/sh
# Renders the configuration screens to PNG files, offscreen, in Castilian and
# Basque: the splash, the correspondence window with model 200 and 201, its
# check view after a check without faults (one tall list) and after one with
# two faulty formulas (both lists), the sign-list box, and the edit dialog
# with a valid formula and with a refused one (its fault shown under the
# formula). Builds what is missing first.
#
#   tools/capturas.sh [output folder]     (default: doc/screenshots)
set -eu
raiz=$(cd "$(dirname "$0")/.." && pwd)
salida=${1:-$raiz/doc/screenshots}
build=${TARVO_BUILD:-$raiz/build}
if [ ! -d "$build" ]; then
  cmake -S "$raiz" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build" -j"${TARVO_JOBS:-4}" --target tarvo_capturas tarvo_bases
QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 "$build/bin/tarvo_capturas" "$salida"
echo "capturas en $salida"
