#!/usr/bin/env bash
# Keeps the README short and docs/ complete: fails when README.md passes
# 25 kB, when a route of the route table is missing from docs/screens.md, or
# when a benchmark of bench/ is missing from docs/benchmarks.md.
# Usage: docs_check.sh <source root>
set -euo pipefail
root="$1"
failed=0

limit=25000
size=$(wc -c <"$root/README.md")
if [ "$size" -gt "$limit" ]; then
  echo "README.md has $size bytes, over $limit: move reference material to docs/"
  failed=1
fi

# Route names as the route table spells them: row("<name>", "<Screen>", ...).
# The start route has no name: its screen stands for it.
screens="$root/docs/screens.md"
while IFS=$'\t' read -r name screen; do
  key="$name"
  [ -n "$key" ] || key="$screen"
  if ! grep -qF "\`$key\`" "$screens"; then
    echo "docs/screens.md does not name the route \`$key\` ($screen)"
    failed=1
  fi
done < <(tr -s ' \n' ' ' <"$root/app/ui/routes/route_table.cpp" |
  grep -oE 'row\( ?"[^"]*", ?"[A-Za-z]+"' | sed -E 's/row\( ?"([^"]*)", ?"([A-Za-z]+)"/\1\t\2/')

benchmarks="$root/docs/benchmarks.md"
for bench in $(grep -oE '^ *add_executable\([a-z_]+' "$root/bench/CMakeLists.txt" | sed 's/^ *add_executable(//'); do
  if ! grep -qF "\`$bench\`" "$benchmarks"; then
    echo "docs/benchmarks.md does not name the benchmark \`$bench\`"
    failed=1
  fi
done

if [ "$failed" -eq 0 ]; then echo "docs: README.md $size bytes; every route and benchmark documented"; fi
exit "$failed"
