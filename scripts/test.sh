#!/usr/bin/env bash
# The whole test suite: install, build, unit, end-to-end and install tests;
# the Debian package; then the unit tests again under AddressSanitizer and
# UndefinedBehaviorSanitizer; then each fuzz target for a bounded time.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=$(nproc)

bash scripts/build.sh build
(cd build && ctest --output-on-failure -j"$jobs" --timeout 300)

# The Debian package, built in a tree configured for /usr and unpacked into a scratch root.
bash scripts/build.sh build-deb -DCMAKE_INSTALL_PREFIX=/usr -DBOARDSETUP_TESTS=OFF -DBOARDSETUP_BENCH=OFF
(cd build-deb && cpack -G DEB >/dev/null)
bash tests/install/check-package.sh build-deb

bash scripts/build.sh build-asan -DBOARDSETUP_SANITIZE=ON -DBOARDSETUP_BENCH=OFF
(cd build-asan && ASAN_OPTIONS=detect_leaks=0 ctest --output-on-failure -j"$jobs" --timeout 600 -E '^(e2e|install)\.')

bash scripts/build.sh build-fuzz -DBOARDSETUP_FUZZ=ON -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
for target in build-fuzz/bin/fuzz_*; do
  [ -x "$target" ] || continue
  corpus="tests/fuzz/corpus/$(basename "$target")"
  mkdir -p "build-fuzz/corpus-$(basename "$target")"
  echo "fuzzing $(basename "$target") for ${FUZZ_SECONDS:-30} s"
  ASAN_OPTIONS=detect_leaks=0 "$target" -max_total_time="${FUZZ_SECONDS:-30}" -print_final_stats=0 \
    "build-fuzz/corpus-$(basename "$target")" $( [ -d "$corpus" ] && echo "$corpus" ) >/dev/null 2>build-fuzz/$(basename "$target").log \
    || { tail -50 build-fuzz/$(basename "$target").log; exit 1; }
done
echo "all test stages passed"
