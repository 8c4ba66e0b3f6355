#!/usr/bin/env bash
# Sets up, builds and starts the client against the stand-in server on
# loopback, with the demo company. Extra arguments go to the client.
# Demo login: dono@zunaro.test / Dono123
# The client starts in Brazilian Portuguese, like the demo company and the
# server's messages; ZUNARO_LANG=en (or es, or any locale name) picks another.
set -euo pipefail
cd "$(dirname "$0")/.."
# Only what the window needs; the tests and benchmarks are scripts/test.sh's.
# Nothing changed since the last run: no build check at all.
ZUNARO_BUILD_OUTPUTS="bin/zunaro_desktop bin/data/app.so bin/data/phone.so bin/standin_server bin/fake_printer" \
  bash scripts/build_if_changed.sh zunaro_desktop app_module standin_server fake_printer

# The demo's network printer: tools/fake_printer on 127.0.0.1, whose jobs
# show in this terminal; the stand-in's company lists it first.
printer_port="${ZUNARO_FAKE_PRINTER_PORT:-9100}"
printer_log=$(mktemp)
build/bin/fake_printer --port "$printer_port" > >(tee "$printer_log") 2>&1 &
printer=$!
port="${ZUNARO_STANDIN_PORT:-8765}"
log=$(mktemp)
server=
trap 'kill "$printer" 2>/dev/null || true; [ -z "$server" ] || kill "$server" 2>/dev/null || true; rm -f "$log" "$printer_log"' EXIT
for _ in $(seq 1 50); do
  if [ -s "$printer_log" ] || ! kill -0 "$printer" 2>/dev/null; then break; fi
  sleep 0.1
done
printer_args=()
if kill -0 "$printer" 2>/dev/null; then
  printer_args=(--fake-printer "$printer_port")
else
  echo "run: the fake printer did not start (port $printer_port in use? set ZUNARO_FAKE_PRINTER_PORT); no network printer in the demo" >&2
fi

build/bin/standin_server --port "$port" "${printer_args[@]}" >"$log" 2>&1 &
server=$!

# Wait until the stand-in says which port it listens on.
for _ in $(seq 1 100); do
  if [ -s "$log" ]; then break; fi
  if ! kill -0 "$server" 2>/dev/null; then
    echo "run: the stand-in server did not start:" >&2
    cat "$log" >&2
    exit 1
  fi
  sleep 0.1
done

export ZUNARO_API_ORIGIN="http://127.0.0.1:$port"
# The postal-code look-up and the map tiles come from the stand-in too,
# unless the caller points them elsewhere.
export ZUNARO_VIACEP_ORIGIN="${ZUNARO_VIACEP_ORIGIN:-http://127.0.0.1:$port}"
export ZUNARO_MAP_TILE_URL="${ZUNARO_MAP_TILE_URL:-http://127.0.0.1:$port/tiles/{z}/{x}/{y}.png}"
lang="${ZUNARO_LANG:-pt_BR}"
status=0
LANGUAGE="$lang" LANG="$lang.UTF-8" LC_ALL="$lang.UTF-8" build/bin/zunaro_desktop "$@" || status=$?
# The stand-in stops with the client; a client that died says so.
if [ "$status" -gt 128 ]; then
  echo "run: the client crashed (signal $((status - 128))); the stand-in server was stopped" >&2
elif [ "$status" -ne 0 ]; then
  echo "run: the client ended with status $status; the stand-in server was stopped" >&2
fi
exit "$status"
