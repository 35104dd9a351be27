#!/usr/bin/env bash
# Installs, by Debian package name, what the build, the programs and the tests need.
# Skips what is present; runs unattended.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-qpa-plugins qt6-multimedia-dev libxcb1-dev
  libsqlite3-dev sqlite3 libhidapi-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-wqy-microhei fonts-liberation fonts-dejavu-core
  qt6-translations-l10n
  xvfb x11-apps  # the tests that read windows back from a real X server
)

# Extra packages a caller needs besides these (scripts/test.sh --clang: clang).
packages+=("$@")

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
