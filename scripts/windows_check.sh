#!/usr/bin/env bash
# Cross-compiles the Win32 code (platform layer, start-up check program and
# their tests) with mingw-w64 into build-win/ and runs the tests under wine on
# a private X display, in a private wine prefix. Installs what it needs on
# first use; later runs only check. Arguments go to the test program (a part
# of a test name selects tests).
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(cmake ninja-build g++-mingw-w64-x86-64-posix wine wine64 xvfb openssl osslsigncode)
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "windows_check: installing ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# --- wine session --------------------------------------------------------------
# One X display and one private prefix for the whole wine phase; both go away
# on exit, and only this prefix's wineserver is stopped.
work="$(mktemp -d /tmp/zunaro-wine.XXXXXX)"
xvfb_pid=""
session_pid=""
export WINEPREFIX="$work/prefix"
export WINEARCH=win64
export WINEDEBUG=-all
# No Mono or Gecko installers (nothing here needs .NET or HTML), no menu entries.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
cleanup() {
  if [ -n "$session_pid" ]; then kill "$session_pid" 2>/dev/null || true; fi
  wineserver -k >/dev/null 2>&1 || true
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display number and writes it to fd 3.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1920x1200x24 -nolisten tcp -nolisten unix >/dev/null 2>&1 &
xvfb_pid=$!
exec 3>&-
for _ in $(seq 1 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
if [ ! -s "$work/display" ]; then
  echo "windows_check: Xvfb did not start" >&2
  exit 1
fi
export DISPLAY=":$(head -n1 "$work/display")"

# A crashing program ends with its exit code instead of opening winedbg.
cat >"$work/quiet.reg" <<'REG'
REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\WineDbg]
"ShowCrashDialog"=dword:00000000

[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\AeDebug]
"Debugger"=-
"Auto"="0"
REG

# The session starts first (a persistent server, then the prefix with its
# services), so no test waits on wine's helpers. Preparing a new prefix takes
# a while: it runs while the build runs. On a small, busy machine wine can give
# up waiting for its own services; the session is then prepared once more
# after the build, when the machine is idle, and wine's own words are shown if
# that fails too.
start_session() {
  rm -rf "$WINEPREFIX"
  mkdir -p "$WINEPREFIX"
  wineserver -p
  (
    export WINEDEBUG=err+all,fixme-all
    wineboot -i && wine regedit /S "$(winepath -w "$work/quiet.reg")"
  ) >"$work/session.log" 2>&1
}
start_session &
session_pid=$!

# --- cross build -----------------------------------------------------------------
if [ ! -f build-win/build.ninja ]; then
  cmake -S . -B build-win -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake >/dev/null
fi
cmake --build build-win -- -j"${ZUNARO_JOBS:-$(nproc)}"

if ! wait "$session_pid"; then
  session_pid=""
  echo "windows_check: the wine session did not start during the build; trying again" >&2
  sed 's/^/  wine: /' "$work/session.log" | tail -n 20 >&2
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w >/dev/null 2>&1 || true
  if ! start_session; then
    echo "windows_check: the wine session did not start" >&2
    sed 's/^/  wine: /' "$work/session.log" | tail -n 40 >&2
    exit 1
  fi
fi
session_pid=""

# --- tests -----------------------------------------------------------------------
cd build-win/bin
status=0
timeout 300 wine windows_tests.exe "$@" || status=$?
exit "$status"
