#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What an idle relvane costs: the processor time of relvane polling an
# unchanged card every 15 ms, side by side with a bare loop that only sleeps
# 15 ms, all read from /proc/PID/schedstat over the same seconds on an X
# server of their own. Prints each share of a core and each relvane's ratio
# to the loop, and for scale the share of a loop that waits 15 ms on a quiet
# socket (as any program waiting for its window server's input must); with
# strace on the PATH, also the system calls of a tick.
# Given several bin folders (an older build, say), their relvanes run side by
# side in the same run. The measured processes share one processor, so that
# none is favoured by where it runs, and the figures are the medians of
# several rounds, which the machine's other work disturbs less than one.
#   bench/idle_wakeups.sh [SECONDS-PER-ROUND] [BIN-FOLDER...]   (default: 5 build/bin)
#   ROUNDS=9 bench/idle_wakeups.sh ...                         (default: 7 rounds)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-5}
rounds=${ROUNDS:-7}
cpu=$(($(nproc) - 1))
shift || true
[ $# -gt 0 ] || set -- build/bin
bins=()
for bin in "$@"; do bins+=("$(realpath "$bin")"); done
# The loop is this tree's, whichever relvanes are measured.
loop_program=$(realpath build/bin/sleep_loop)
[ -x "$loop_program" ] || { echo "no build/bin/sleep_loop built" >&2; exit 1; }

work=$(mktemp -d)
export BREVANT_SIM="$work/cards"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -1 "$work/display")"

# Each relvane on the one simulated card, after Go: the Go button has the focus at start.
"${bins[0]}/brevant-sim" reset A:1 >/dev/null
panels=()
for bin in "${bins[@]}"; do
  taskset -c "$cpu" "$bin/relvane" &
  panels+=($!)
  pids+=($!)
  window=$(timeout 30 xdotool search --sync --onlyvisible --pid "${panels[-1]}" | head -1)
  sleep 1
  xdotool windowfocus --sync "$window" key Return
done
taskset -c "$cpu" "$loop_program" 15 &
loop=$!
pids+=($loop)
taskset -c "$cpu" "$loop_program" 15 0 poll &
poll_loop=$!
pids+=($poll_loop)
sleep 2   # past the first paints and the start of the timers

# Nanoseconds a process has spent on a processor.
on_cpu() { cut -d' ' -f1 "/proc/$1/schedstat"; }
# One line per round: the clock's nanoseconds, then each process's, in the
# order loop, socket loop, relvanes.
measured=("$loop" "$poll_loop" "${panels[@]}")
for _ in $(seq "$rounds"); do
  before=()
  for pid in "${measured[@]}"; do before+=($(on_cpu "$pid")); done
  clock_start=$(date +%s%N)
  sleep "$seconds"
  line="$(($(date +%s%N) - clock_start))"
  for i in "${!measured[@]}"; do line+=" $(($(on_cpu "${measured[$i]}") - before[i]))"; done
  echo "$line"
done >"$work/rounds"

# The median of a column of the rounds (share of a core in per cent, or ratio to the loop).
median() {
  awk -v c="$1" -v ratio="$2" '{ print ratio ? $c / $2 : 100 * $c / $1 }' "$work/rounds" | sort -g |
    awk '{ v[NR] = $1 } END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
echo "medians of $rounds rounds of $seconds s, the measured processes on processor $cpu:"
printf "  bare 15 ms sleep loop:          %.3f%% of a core\n" "$(median 2 0)"
printf "  15 ms waits on a quiet socket:  %.3f%% of a core, %.2f times the loop\n" "$(median 3 0)" "$(median 3 1)"
for i in "${!panels[@]}"; do
  printf "  relvane of %s, idle after Go: %.3f%% of a core, %.2f times the loop\n" "${bins[$i]}" \
    "$(median $((i + 4)) 0)" "$(median $((i + 4)) 1)"
done

if command -v strace >/dev/null 2>&1; then
  # Then, watched by strace (which slows what it watches), the system calls of their ticks.
  for i in "${!panels[@]}"; do
    timeout -s INT 3 strace -f -c -o "$work/calls" -p "${panels[$i]}" 2>/dev/null || true
    echo "system calls per 15 ms tick of ${bins[$i]}/relvane (strace -c, 3 s):"
    awk 'NR > 2 && $NF != "total" && $4 ~ /^[0-9]+$/ && $4 >= 20 {
           failed = $5 ~ /^[0-9]+$/ ? sprintf(" (%.1f failed)", $5 / 200) : ""
           printf "  %-10s %5.1f%s\n", $NF, $4 / 200, failed
         }' "$work/calls" | sort -k2 -n -r
  done
fi
