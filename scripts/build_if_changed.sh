#!/usr/bin/env bash
# Builds the named targets with scripts/build.sh, unless nothing they are
# made of changed since this script last built them: then it returns at once.
# CMake's and ninja's own no-op check (configure check, every moc/rcc step,
# the package check) alone takes seconds, far longer than the client's
# start-up. A change is any file or folder under the sources, the build
# scripts or the CMake cache newer than the last good build, or an expected
# output missing.
#   ZUNARO_BUILD_OUTPUTS  files the build must have left (space separated,
#                         relative to build/)
set -euo pipefail
cd "$(dirname "$0")/.."
build=build
read -r -a outputs <<<"${ZUNARO_BUILD_OUTPUTS:-}"
stamp="$build/.built-$(printf '%s ' "$@" | sha1sum | cut -c1-12)"

up_to_date() {
  [ -f "$stamp" ] || return 1
  for output in "${outputs[@]}"; do
    [ -e "$build/$output" ] || return 1
  done
  local sources=(CMakeLists.txt cmake app host platform tools assets tests/support
                 scripts/build.sh scripts/setup.sh "$build/CMakeCache.txt")
  local present=()
  for source in "${sources[@]}"; do
    if [ -e "$source" ]; then present+=("$source"); fi
  done
  [ -z "$(find "${present[@]}" -newer "$stamp" -print -quit 2>/dev/null)" ]
}

if up_to_date; then exit 0; fi
mkdir -p "$build"
# Taken before building: a file saved during the build counts as a change.
touch "$stamp.next"
bash scripts/build.sh "$@"
mv "$stamp.next" "$stamp"
