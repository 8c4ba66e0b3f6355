#!/usr/bin/env bash
# Installs the Debian packages that the build, the tests and the demo run need.
# Idempotent: when everything is present it only checks and returns.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config git clang-format
  qt6-base-dev qt6-base-dev-tools qt6-websockets-dev qt6-httpserver-dev
  qt6-svg-dev qt6-charts-dev qt6-multimedia-dev qt6-connectivity-dev
  qt6-positioning-dev
  qcoro-qt6-dev libboost-json1.81-dev
  libqrencode-dev libcups2-dev
  libgtest-dev libgmock-dev libbenchmark-dev poppler-utils
  xvfb xauth fonts-dejavu-core tzdata
  fonts-noto-color-emoji
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "setup: installing ${#missing[@]} package(s): ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
echo "setup: done"
