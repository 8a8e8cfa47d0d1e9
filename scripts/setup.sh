#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# On a fresh Debian 12 machine: install every package (as root, or through
# sudo), build, and start the set-up assistant when there is a display to
# show it on; without one, say how to start the programs.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh build
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/bin/settings
fi
cat <<'END'
The packages are installed and the programs are built in build/bin. There is
no display here (neither DISPLAY nor WAYLAND_DISPLAY is set), so nothing was
started. On a desktop, from this folder:
    build/bin/settings      the set-up assistant
    build/bin/relvane       the I/O test panel (README.md, "Trying the programs")
END
