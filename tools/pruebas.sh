#!/usr/bin/env bash
# Sets up what is missing, checks the sources' format and their include
# layers (src/capas.txt), builds TARVO warning-free (warnings are errors here)
# and runs the whole test suite. With
# --sanitizers it also builds and runs the suite under AddressSanitizer and
# UndefinedBehaviorSanitizer, builds and tests everything that needs no Qt
# without it, and then runs every fuzz target briefly (fuzz/ejecutar.sh
# --exigir: where clang is missing, that fails the script instead of being
# skipped; tools/preparar.sh --fuzz installs it or says what to install).
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
cd "$raiz"

if [[ "${1:-}" == "--sanitizers" ]]; then tools/preparar.sh --fuzz; else tools/preparar.sh; fi

# The tracked sources follow the root .clang-format.
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror
# Every include keeps to the layers of src/capas.txt.
tools/capas.py

trabajos=$(nproc 2>/dev/null || echo 2)
compilar_y_probar() {
  local dir=$1; shift
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVO_WERROR=ON -DTARVO_TESTS=ON "$@"
  cmake --build "$dir" -j "$trabajos"
  (cd "$dir" && ctest --output-on-failure -j "$trabajos" --timeout 300)
}

compilar_y_probar build
if [[ "${1:-}" == "--sanitizers" ]]; then
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    compilar_y_probar build-san -DTARVO_SANITIZE=ON -DTARVO_BENCHMARKS=OFF
  # Everything that needs no Qt, built and tested without it.
  compilar_y_probar build-sinqt -DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON -DTARVO_BENCHMARKS=OFF
  fuzz/ejecutar.sh --exigir -segundos=15
fi
