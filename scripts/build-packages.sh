#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian packages with dpkg-buildpackage from a copy of the
# sources in build-deb/ (or the folder given as $1), where the .deb files
# land. The copy holds the files git tracks or would track, as they are in
# the working tree, so the packages are made only of what the repository
# holds. Further arguments go to dpkg-buildpackage.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build-deb}
shift || true
rm -rf "$out"
mkdir -p "$out/boardsetup"
git ls-files -z --cached --others --exclude-standard |
  tar --null --files-from=- --ignore-failed-read -cf - 2>/dev/null | tar -xf - -C "$out/boardsetup"
source_dir=$(cd "$out/boardsetup" && pwd)
if command -v ccache >/dev/null 2>&1; then
  # CMake takes its compiler launchers from these when dh_auto_configure runs it.
  export CCACHE_DIR=${CCACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/ccache}
  export CCACHE_BASEDIR=$source_dir CCACHE_NOHASHDIR=1
  export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache
fi
cd "$source_dir"
dpkg-buildpackage -us -uc -b "$@"
