#!/usr/bin/env bash
# Compiles headers of app/ on their own (cmake/HeaderCheck.cmake): fails on a
# header that names a type it does not include. Not part of the default
# build; CI runs it.
#
# Each unit parses the Qt headers its header needs, so checking all 455 costs
# about half an hour on two cores. scripts/header_check.passed lists the
# digest of every header that passed (scripts/header_digests.py: its text,
# the project headers it reaches, the compiler and Qt versions); a header
# whose digest is listed compiled alone before and nothing it reads has
# changed since, so only the others are compiled. A pass writes the list
# anew: commit it with the change.
#
#   scripts/header_check.sh          the headers not listed as passed
#   scripts/header_check.sh --all    every header
set -euo pipefail
cd "$(dirname "$0")/.."
all=0
if [ "${1:-}" = "--all" ]; then all=1; fi

bash scripts/setup.sh
if [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja ${ZUNARO_CMAKE_ARGS:-}
fi
compiler=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' build/CMakeCache.txt)
toolchain="$("$compiler" --version | head -n 1); qt $(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null || true)"
passed=scripts/header_check.passed
digests=$(mktemp)
trap 'rm -f "$digests"' EXIT
python3 scripts/header_digests.py . "$toolchain" > "$digests"

list=build/header_check_list.txt
if [ "$all" = 1 ] || [ ! -f "$passed" ]; then
  cut -d' ' -f2 "$digests" > "$list"
else
  # Headers whose digest is not among those that passed.
  sort "$passed" | join -v 1 <(sort "$digests") - | cut -d' ' -f2 > "$list" || true
fi
count=$(wc -l < "$list")
echo "header check: $count of $(wc -l < "$digests") headers to compile"
cmake -S . -B build -DZUNARO_HEADER_CHECK_ONLY="$PWD/$list" >/dev/null
if [ "$count" -gt 0 ]; then
  bash scripts/build.sh header_check
fi

# Every header now compiles alone: the list holds their digests.
sort "$digests" > "$passed"
