#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need. Safe to run again.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config git clang-format
  qt6-base-dev qt6-base-dev-tools qt6-serialport-dev
  libgcrypt20-dev libudev-dev libcurl4-openssl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core fonts-liberation2
  libgl-dev
  python3
  libxml2-utils gpsbabel
  poppler-utils
  qt6-translations-l10n
  openssl
  clang-14 libclang-rt-14-dev libxml2-dev
  xvfb libxcb-damage0-dev libxcb-xtest0-dev
  libtsan2
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi
echo "Installing: ${missing[*]}"
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -y -qq
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
