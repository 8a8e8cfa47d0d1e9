#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The card service's figures, one run side by side (figures, not a test):
#   1. a request round trip, one RelInPortB through brevantd, against one
#      pread of the same register in the stand-in port file;
#   2. the CPU time of brevantd sampling one recorded card every 1 ms for 10 s
#      against a bare loop that only sleeps 1 ms for as long;
#   3. the system calls of an idle brevantd (no client, nothing recorded) in
#      3 s, counted by strace.
#   bench/service-figures.sh [BUILD-FOLDER]
set -euo pipefail
build=$(realpath "${1:-build}")
bin=$build/bin
for program in bench brevantd sleep_loop; do
  [ -x "$bin/$program" ] || { echo "no $bin/$program: build first" >&2; exit 1; }
done
scratch=$(mktemp -d)
daemon=""
cleanup() {
  [ -n "$daemon" ] && kill "$daemon" 2>/dev/null && wait "$daemon" 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT

echo "== round trip"
"$bin/bench" --benchmark_filter='BM_PortFilePread|BM_ServiceRelInPortB' --benchmark_format=json \
  >"$scratch/roundtrip.json" 2>/dev/null
python3 - "$scratch/roundtrip.json" <<'PY'
import json, sys
runs = {b["name"]: b for b in json.load(open(sys.argv[1]))["benchmarks"]}
pread, service = runs["BM_PortFilePread"]["real_time"], runs["BM_ServiceRelInPortB"]["real_time"]
unit = runs["BM_PortFilePread"]["time_unit"]
print(f"pread of the port file: {pread:.0f} {unit}; RelInPortB through brevantd: {service:.0f} {unit}; "
      f"ratio {service / pread:.1f} (aim: 20 or less)")
PY

# A stand-in port card for brevantd.
mkdir -p "$scratch/root/dev"
head -c 1024 /dev/zero >"$scratch/root/dev/port"
start_daemon() {
  printf '%s\n' "$1" >"$scratch/cards"
  BREVANT_SYSROOT="$scratch/root" "$bin/brevantd" --socket "$scratch/socket" --cards "$scratch/cards" \
    --group "$(id -g)" 2>>"$scratch/brevantd.log" &
  daemon=$!
  for _ in $(seq 100); do [ -S "$scratch/socket" ] && return; sleep 0.05; done
  echo "brevantd did not start: $(cat "$scratch/brevantd.log")" >&2
  exit 1
}
stop_daemon() {
  kill "$daemon"
  wait "$daemon" 2>/dev/null || true
  daemon=""
}
# CPU seconds of a process from /proc, user and system.
cpu_of() { awk -v hz="$(getconf CLK_TCK)" '{ printf "%.3f", ($14 + $15) / hz }' "/proc/$1/stat"; }

echo "== sampling, 10 s"
start_daemon "Bench port 300 record sample 1000"
sleep 1
before=$(cpu_of "$daemon")
sleep 10
after=$(cpu_of "$daemon")
stop_daemon
loop=$(python3 -c '
import resource, subprocess, sys
subprocess.run(sys.argv[1:], check=True)
usage = resource.getrusage(resource.RUSAGE_CHILDREN)
print(f"{usage.ru_utime + usage.ru_stime:.3f}")' "$bin/sleep_loop" 1 10)
python3 -c '
import sys
service, loop = float(sys.argv[2]) - float(sys.argv[1]), float(sys.argv[3])
print(f"brevantd sampling one card at 1 ms: {service:.3f} s CPU; a bare 1 ms sleep loop: {loop:.3f} s; "
      f"ratio {service / loop:.2f} (aim: 1.5 or less)")' "$before" "$after" "$loop"

echo "== idle, 3 s"
if command -v strace >/dev/null; then
  start_daemon "Bench port 300"
  sleep 0.5
  timeout -s INT 3 strace -f -p "$daemon" -o "$scratch/strace.log" 2>/dev/null || true
  stop_daemon
  # The call it sleeps in shows when strace lets go of it; any other line is a
  # wake-up.
  calls=$(grep -cv -e 'ppoll(.*<\(unfinished\|detached\) \.\.\.>' -e '^[0-9]* *+++' -e 'resumed>' "$scratch/strace.log" || true)
  echo "system calls of an idle brevantd in 3 s: $calls (aim: 0)"
  sed 's/^/  /' "$scratch/strace.log"
else
  echo "strace is not installed"
fi
