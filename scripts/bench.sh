#!/usr/bin/env bash
# Builds the benchmarks (bench/) into build/bin and build/bench, optimised
# like the app. They are not part of the default build, nor of the tests.
#   scripts/bench.sh              build every benchmark
#   scripts/bench.sh NAME...      build these (api_bench, clients_bench ...)
#   scripts/bench.sh --check      only check that they compile (CI): built
#                                 like the tests, unoptimised, figures meaningless
set -euo pipefail
cd "$(dirname "$0")/.."
check=OFF
if [ "${1:-}" = "--check" ]; then check=ON; shift; fi
bash scripts/setup.sh
if [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja ${ZUNARO_CMAKE_ARGS:-}
fi
if [ "$(grep -s '^ZUNARO_BENCH_COMPILE_CHECK:BOOL=' build/CMakeCache.txt | cut -d= -f2)" != "$check" ]; then
  cmake -S . -B build -DZUNARO_BENCH_COMPILE_CHECK=$check >/dev/null
fi
if [ $# -eq 0 ]; then set -- benchmarks; fi
bash scripts/build.sh "$@"
