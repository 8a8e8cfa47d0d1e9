#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Remakes the README's pictures, docs/settings.png and docs/relvane.png, from
# the built programs on an X server of their own.
#   tools/docs-screenshots.sh [BIN-FOLDER]
set -euo pipefail
cd "$(dirname "$0")/.."
bin=$(realpath "${1:-build/bin}")
work=$(mktemp -d)
export BREVANT_SIM="$work/cards"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
until [ -s "$work/display" ]; do sleep 0.1; done
export DISPLAY=":$(head -1 "$work/display")"

# relvane on card 0 with a few inputs set and two outputs switched. The
# window is its outer rectangle: the client area starts below the sizeable
# frame's 4-pixel border and 18-pixel caption.
"$bin/brevant-sim" reset A:1234 B:ABCD
"$bin/relvane" &
program=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --pid $program | head -1)
eval "$(xdotool getwindowgeometry --shell "$window")"
click() { xdotool mousemove $((X + 4 + $1)) $((Y + 22 + $2)) click 1; sleep 0.5; }
sleep 1
click 296 26                         # Go
"$bin/brevant-sim" inputs 0 A5C3
click 62 151                         # output 1
click 102 191                        # output 10
xdotool mousemove 1000 750
sleep 1
import -window root "$work/relvane.png"
convert "$work/relvane.png" -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage -colors 64 docs/relvane.png
kill $program; wait $program || true

# settings as it opens, with its help window, at two thirds of the screen's size.
"$bin/settings" &
program=$!
timeout 30 xdotool search --sync --onlyvisible --pid $program >/dev/null
sleep 4
import -window root "$work/settings.png"
convert "$work/settings.png" -resize 640x480 -colors 128 docs/settings.png
kill $program; wait $program || true
echo "wrote docs/relvane.png and docs/settings.png"
