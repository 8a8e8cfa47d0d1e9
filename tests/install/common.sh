# SPDX-License-Identifier: MIT
# What the install checks share: failing with a reason, a scratch folder, and
# an X server of their own.

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

scratch=$(mktemp -d)
xvfb_pid=""
program_pids=()
cleanup() {
  local pid
  for pid in "${program_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT

# Starts Xvfb on a display number it picks itself and exports DISPLAY.
start_xvfb() {
  command -v Xvfb >/dev/null || fail "Xvfb is not installed"
  : >"$scratch/display"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$scratch/display" 2>/dev/null &
  xvfb_pid=$!
  local tries=0
  until [ -s "$scratch/display" ]; do
    tries=$((tries + 1))
    [ $tries -gt 300 ] && fail "Xvfb did not start"
    sleep 0.1
  done
  export DISPLAY=":$(head -1 "$scratch/display")"
}

# The first window of a process, waiting up to a minute for it to be mapped.
window_of() {
  timeout 60 xdotool search --sync --onlyvisible --pid "$1" 2>/dev/null | head -1
}

# The class part of a window's WM_CLASS.
window_class() {
  xprop -id "$1" WM_CLASS | sed -n 's/.*= "[^"]*", "\([^"]*\)"/\1/p'
}
