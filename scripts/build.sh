#!/usr/bin/env bash
# Configures (once) and builds into build/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
if [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja ${ZUNARO_CMAKE_ARGS:-}
fi
cmake --build build -- -j"$(nproc)"
