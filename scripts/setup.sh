#!/usr/bin/env bash
# On a fresh Debian machine: install every package, build, start the set-up assistant.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh build
program=build/bin/settings
[ -x "$program" ] || program=build/bin/demo
exec "$program"
