#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# scripts/setup.sh on a machine without a display: after a good build it says
# what it did and how to start the programs, and ends with status 0.
#   check-setup-script.sh SOURCE-FOLDER BIN-FOLDER
set -euo pipefail
source=$1 bin=$2
source "$(dirname "$0")/common.sh"

# The script in a tree of its own, whose install and build steps only note
# that they ran and lay out the programs already built.
tree="$scratch/tree"
mkdir -p "$tree/scripts"
cp "$source/scripts/setup.sh" "$tree/scripts/"
printf 'echo install >>"%s/steps"\n' "$scratch" >"$tree/scripts/install-deps.sh"
printf 'echo "build $1" >>"%s/steps"\nmkdir -p "$1/bin"\nln -s "%s"/settings "%s"/relvane "$1/bin/"\n' \
  "$scratch" "$bin" "$bin" >"$tree/scripts/build.sh"

status=0
env -u DISPLAY -u WAYLAND_DISPLAY timeout 60 bash "$tree/scripts/setup.sh" >"$scratch/out" 2>&1 </dev/null || status=$?
[ $status -eq 0 ] || fail "setup.sh without a display ended with $status: $(cat "$scratch/out")"
[ "$(cat "$scratch/steps")" = $'install\nbuild build' ] || fail "setup.sh ran: $(cat "$scratch/steps")"
for program in settings relvane; do
  grep -q "build/bin/$program" "$scratch/out" || fail "setup.sh does not say how to start $program: $(cat "$scratch/out")"
done
echo "setup script checked"
