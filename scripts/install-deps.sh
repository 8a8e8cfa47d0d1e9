#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs every Debian package the project needs. Safe to run again.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config clang clang-format ccache
  libsdl2-dev libfreetype-dev libfontconfig-dev libjpeg62-turbo-dev libpng-dev
  fonts-dejavu-core fonts-liberation2 fonts-wine
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xdotool imagemagick x11-utils
  openbox xfwm4 mutter fluxbox feh dbus-daemon dbus-x11
  desktop-file-utils appstream dpkg-dev file fakeroot groff-base man-db
  debhelper lintian
  libmodbus-dev python3-pymodbus python3-serial-asyncio systemd
  sigrok-cli gtkwave strace
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO=sudo
  # Another install may hold the package lock; wait for it rather than fail.
  lock=(-o DPkg::Lock::Timeout=900)
  $SUDO apt-get "${lock[@]}" update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get "${lock[@]}" install -y -qq --no-install-recommends "${missing[@]}"
fi
