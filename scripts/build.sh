#!/usr/bin/env bash
# Configures (once) and builds into build/: every target, or only the
# targets named as arguments (scripts/build.sh zunaro_desktop app).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
if [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja ${ZUNARO_CMAKE_ARGS:-}
fi
# Qt's moc step in an existing build does not notice headers that a glob
# picked up later; start it afresh whenever the set of headers changes.
# Sorted byte-wise: the order must not depend on the caller's locale.
headers=$(find app host tools tests -name '*.h' 2>/dev/null | LC_ALL=C sort | sha1sum | cut -d' ' -f1)
if [ "$(cat build/.headers 2>/dev/null)" != "$headers" ]; then
  find build -type d -name '*_autogen' -prune -exec rm -rf {} + 2>/dev/null || true
  echo "$headers" > build/.headers
fi
targets=()
for target in "$@"; do targets+=(--target "$target"); done
cmake --build build "${targets[@]}" -- -j"$(nproc)"
