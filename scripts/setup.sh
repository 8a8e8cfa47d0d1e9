#!/usr/bin/env bash
# On a fresh Debian 12 machine: install every package (as root, or through
# sudo), build, start the set-up assistant.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh build
exec build/bin/settings
