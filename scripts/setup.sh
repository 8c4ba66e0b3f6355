#!/usr/bin/env bash
# Installs the Debian packages that the build, the tests and the demo run need.
# Idempotent: when everything is present it only checks and returns.
set -euo pipefail

packages=(
  build-essential clang-14 cmake ninja-build ccache pkg-config git clang-format python3
  qt6-base-dev qt6-base-dev-tools qt6-websockets-dev qt6-httpserver-dev
  qt6-svg-dev qt6-charts-dev qt6-multimedia-dev qt6-connectivity-dev
  qt6-positioning-dev
  qcoro-qt6-dev libboost-json1.81-dev
  libqrencode-dev libcups2-dev libfontconfig-dev
  libgtest-dev libgmock-dev libbenchmark-dev poppler-utils
  xvfb xauth fonts-dejavu-core tzdata
  fonts-noto-color-emoji
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  libphonenumber8 libprotobuf-dev libabsl-dev
  libxlsxwriter-dev xlsx2csv unzip
  qt6-translations-l10n
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive

# The phone-number library's headers alone: installing libphonenumber-dev
# pulls Boost 1.74's dev packages, which conflict with Boost.JSON 1.81. Its
# headers are unpacked from the package file; the build links the runtime
# library libphonenumber8 by its full name.
phone_headers=/usr/local/include/phonenumbers
install_phone_headers() {
  [ -f "$phone_headers/phonenumberutil.h" ] && return 0
  local work
  work="$(mktemp -d)"
  (cd "$work" && apt-get download libphonenumber-dev >/dev/null 2>&1) || {
    $SUDO apt-get update -qq
    (cd "$work" && apt-get download libphonenumber-dev >/dev/null)
  }
  dpkg-deb -x "$work"/libphonenumber-dev_*.deb "$work/x"
  $SUDO mkdir -p "$phone_headers"
  $SUDO cp -r "$work/x/usr/include/phonenumbers/." "$phone_headers/"
  rm -rf "$work"
  echo "setup: phone-number headers in $phone_headers"
}

if [ ${#missing[@]} -eq 0 ]; then
  install_phone_headers
  exit 0
fi

echo "setup: installing ${#missing[@]} package(s): ${missing[*]}"
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
install_phone_headers
echo "setup: done"
