#!/usr/bin/env bash
# Sets up, builds and starts the client. Extra arguments go to the client.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
exec build/bin/zunaro_desktop "$@"
