#!/usr/bin/env bash
# scripts/build_if_changed.sh in a scratch tree with a recording build.sh:
# it builds when a source, a build script or the cache changed or an output
# is missing, and not at all when nothing changed.
set -euo pipefail
script="$1"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/scripts" "$tree/app/core" "$tree/tools" "$tree/build"
cp "$script" "$tree/scripts/build_if_changed.sh"
cat >"$tree/scripts/build.sh" <<'BUILD'
#!/usr/bin/env bash
set -euo pipefail
cd "$(dirname "$0")/.."
echo "$*" >>build/calls
if [ -f fail ]; then exit 1; fi
mkdir -p build/bin
touch build/bin/client
BUILD
cp "$tree/scripts/build.sh" "$tree/scripts/setup.sh"
echo 'int main() {}' >"$tree/app/core/main.cpp"
echo 'cmake_minimum_required(VERSION 3.25)' >"$tree/CMakeLists.txt"
touch "$tree/build/CMakeCache.txt"
# Every file starts an hour back, so "later" below is clearly later.
find "$tree" -exec touch -d '-1 hour' {} +

calls() { if [ -f "$tree/build/calls" ]; then wc -l <"$tree/build/calls"; else echo 0; fi; }
failed=0
step() {
  local name="$1" want="$2"
  local before
  before=$(calls)
  (ZUNARO_BUILD_OUTPUTS="bin/client" bash "$tree/scripts/build_if_changed.sh" client lib) || true
  local got=$(($(calls) - before))
  if [ "$got" -ne "$want" ]; then
    echo "FAIL: $name: built $got time(s), expected $want"
    failed=1
  else
    echo "ok: $name"
  fi
}

step "the first run builds" 1
step "nothing changed: no build" 0
touch "$tree/app/core/main.cpp"
step "a source saved later builds" 1
step "and then nothing again" 0
mkdir "$tree/app/new_folder"
step "a new folder builds" 1
rm "$tree/build/bin/client"
step "a missing output builds" 1
touch "$tree/build/CMakeCache.txt"
step "a changed CMake cache builds" 1
touch "$tree/scripts/build.sh"
step "a changed build script builds" 1
touch "$tree/fail" "$tree/app/core/main.cpp"
step "a failing build" 1
rm "$tree/fail"
step "a failed build is tried again" 1
step "once built, nothing again" 0
(ZUNARO_BUILD_OUTPUTS="bin/client" bash "$tree/scripts/build_if_changed.sh" client) || true
if [ "$(tail -1 "$tree/build/calls")" != "client" ]; then
  echo "FAIL: other targets have their own record"
  failed=1
fi
exit "$failed"
