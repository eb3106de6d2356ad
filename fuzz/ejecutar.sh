#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer (in build-fuzz/) and runs
# each one, at most three at a time, starting from the seed corpus in
# fuzz/seeds/. What the fuzzer finds on the way is kept in build-fuzz/corpus/
# for the next run; an input that breaks an invariant or crashes is saved in
# build-fuzz/hallazgos/ and the script fails.
#
#   fuzz/ejecutar.sh                      every target, 100000 runs each
#   fuzz/ejecutar.sh -runs=10000000       every target, ten million runs each
#   fuzz/ejecutar.sh -segundos=20 formula saldos
#   fuzz/ejecutar.sh --exigir -segundos=15   as CI runs it
#
# Without clang++-14 it says so and does nothing (exit 0): the fuzz build is
# optional, the program and its tests build without it. With --exigir (CI)
# a missing clang is a failure instead (exit 1).
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
cd "$raiz"

limite="-runs=100000"
objetivos=()
exigir=0
for a in "$@"; do
  case "$a" in
    --exigir) exigir=1 ;;
    -runs=*) limite="$a" ;;
    -segundos=*) limite="-max_total_time=${a#-segundos=}" ;;
    *) objetivos+=("$a") ;;
  esac
done
[[ ${#objetivos[@]} -gt 0 ]] || objetivos=(formula saldos perfil mensajes maestro)

compilador=$(command -v clang++-14 || true)
if [[ -z "$compilador" ]]; then
  echo "fuzz: no está clang++-14 (tools/preparar.sh lo instala); no se ejecuta" >&2
  exit "$exigir"
fi

dir=build-fuzz
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER="$compilador" \
  -DTARVO_FUZZ=ON >/dev/null
cmake --build "$dir" -j "$(( $(nproc 2>/dev/null || echo 2) < 5 ? $(nproc 2>/dev/null || echo 2) : 5 ))" \
  --target "${objetivos[@]/#/fuzz_}" >/dev/null

declare -A largo=([formula]=4096 [saldos]=8192 [perfil]=4096 [mensajes]=1024 [maestro]=1024)
mkdir -p "$dir/hallazgos"
# Temporary files on a memory file system, when there is one: the targets
# write a file per input.
if [[ -z "${TMPDIR:-}" && -d /dev/shm && -w /dev/shm ]]; then export TMPDIR=/dev/shm; fi
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1} UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}

ejecutar() {
  local t=$1
  mkdir -p "$dir/corpus/$t"
  "$dir/fuzz/fuzz_$t" "$limite" -max_len="${largo[$t]:-4096}" -print_final_stats=1 \
    -artifact_prefix="$dir/hallazgos/$t-" "$dir/corpus/$t" "fuzz/seeds/$t" \
    >"$dir/fuzz_$t.log" 2>&1
}

fallos=0
pids=()
nombres=()
esperar_uno() {
  local pid=${pids[0]} t=${nombres[0]}
  pids=("${pids[@]:1}")
  nombres=("${nombres[@]:1}")
  if wait "$pid"; then
    ejecuciones=$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/fuzz_$t.log" | tail -1)
    echo "fuzz $t: ${ejecuciones:-?} ejecuciones, sin hallazgos"
  else
    echo "fuzz $t: HALLAZGO (véase $dir/fuzz_$t.log y $dir/hallazgos/)" >&2
    tail -30 "$dir/fuzz_$t.log" >&2
    fallos=1
  fi
}
for t in "${objetivos[@]}"; do
  [[ ${#pids[@]} -lt 3 ]] || esperar_uno
  ejecutar "$t" &
  pids+=($!)
  nombres+=("$t")
done
while [[ ${#pids[@]} -gt 0 ]]; do esperar_uno; done
exit $fallos
