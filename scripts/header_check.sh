#!/usr/bin/env bash
# Compiles every header of app/ on its own (cmake/HeaderCheck.cmake): fails on
# a header that names a type it does not include. Not part of the default
# build; CI runs it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh header_check
