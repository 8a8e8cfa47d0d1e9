#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The programs' arguments and their start without a display: exit statuses
# and what they print.
#   check-command-line.sh BIN-FOLDER VERSION
set -euo pipefail
bin=$1 version=$2
source "$(dirname "$0")/common.sh"

# expect STATUS STDOUT-PATTERN STDERR-LINES COMMAND...: the exit status, a
# pattern standard output must match, and how many lines standard error holds.
expect() {
  local status=$1 pattern=$2 lines=$3
  shift 3
  local got=0
  timeout 30 "$@" >"$scratch/out" 2>"$scratch/err" || got=$?
  [ "$got" -eq "$status" ] || fail "'$*' ended with $got, expected $status: $(cat "$scratch/err")"
  [ -z "$pattern" ] || grep -q -- "$pattern" "$scratch/out" || fail "'$*' printed '$(cat "$scratch/out")', expected '$pattern'"
  [ "$(wc -l <"$scratch/err")" -eq "$lines" ] || fail "'$*' wrote $(wc -l <"$scratch/err") lines to stderr, expected $lines: $(cat "$scratch/err")"
}

for program in settings relvane; do
  expect 0 "^usage: $program" 0 "$bin/$program" --help
  expect 0 "^usage: $program" 0 "$bin/$program" -h
  expect 0 "^$program $version\$" 0 "$bin/$program" --version
  expect 2 "" 1 "$bin/$program" --geometry
  expect 2 "" 1 "$bin/$program" --help extra
done
expect 0 "^brevant-sim $version\$" 0 "$bin/brevant-sim" --version
for tool in brevant-sim brevant-card; do
  for help in --help -h help; do
    expect 0 "^usage: $tool" 0 "$bin/$tool" $help
  done
done
expect 0 "^brevant-card $version\$" 0 "$bin/brevant-card" --version
expect 0 "^brevant-modbus $version\$" 0 "$bin/brevant-modbus" --version
expect 0 "^usage: brevant-modbus" 0 "$bin/brevant-modbus" --help
expect 2 "" 1 "$bin/brevant-modbus" --listen :1502
expect 2 "" 1 "$bin/brevant-modbus" --safe 0000

# With no display: one line naming what was tried and status 1, never an abort
# nor an invisible window, whatever SDL_VIDEODRIVER says.
unset DISPLAY WAYLAND_DISPLAY
for program in settings relvane; do
  expect 1 "" 1 "$bin/$program"
  grep -q "^$program: no X display: DISPLAY is not set\$" "$scratch/err" || fail "$program: $(cat "$scratch/err")"
  expect 1 "" 1 env SDL_VIDEODRIVER=dummy "$bin/$program"
  expect 1 "" 1 env SDL_VIDEODRIVER=wayland WAYLAND_DISPLAY=wayland-9 "$bin/$program"
  grep -q "'wayland-9'.*X11 compatibility layer" "$scratch/err" || fail "$program on Wayland: $(cat "$scratch/err")"
  expect 1 "" 1 env DISPLAY=:9876 "$bin/$program"
  grep -q "^$program: cannot open the X display ':9876'\$" "$scratch/err" || fail "$program on :9876: $(cat "$scratch/err")"
done
echo "command lines checked"
