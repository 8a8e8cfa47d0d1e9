#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The whole test suite: install, build, unit, end-to-end and install tests;
# the Debian packages; then the unit tests again under AddressSanitizer and
# UndefinedBehaviorSanitizer; then each fuzz target for a bounded time. Each
# stage's time is printed as it ends.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
suite_start=$SECONDS

# Runs a command as one named stage and reports how long it took.
stage() {
  local name=$1 start=$SECONDS
  shift
  echo "== stage: $name"
  "$@"
  echo "== stage: $name took $((SECONDS - start)) s"
}

fuzz_all() {
  for target in build-fuzz/bin/fuzz_*; do
    [ -x "$target" ] || continue
    local name corpus
    name=$(basename "$target")
    corpus="tests/fuzz/corpus/$name"
    mkdir -p "build-fuzz/corpus-$name"
    echo "fuzzing $name for ${FUZZ_SECONDS:-30} s"
    ASAN_OPTIONS=detect_leaks=0 "$target" -max_total_time="${FUZZ_SECONDS:-30}" -print_final_stats=0 \
      "build-fuzz/corpus-$name" $( [ -d "$corpus" ] && echo "$corpus" ) >/dev/null 2>"build-fuzz/$name.log" \
      || { tail -50 "build-fuzz/$name.log"; return 1; }
  done
}

stage "install dependencies" bash scripts/install-deps.sh

# Every C++ file in the layout .clang-format describes.
stage "layout" bash -c "git ls-files -z '*.cpp' '*.h' | xargs -0 -P$jobs -n20 clang-format --dry-run --Werror"
# Every source, build and script file names its licence in its first lines.
licence_tags() {
  local file missing=0
  while IFS= read -r -d '' file; do
    awk '/SPDX-License-Identifier: MIT/ { found = 1; exit } FNR == 3 { exit } END { exit !found }' "$file" || { echo "no licence tag: $file"; missing=1; }
  done < <(git ls-files -z '*.cpp' '*.h' '*.cmake' '*.sh' '*.py' '*CMakeLists.txt' .ci/run ':!tests/fuzz/corpus')
  return $missing
}
stage "licence tags" licence_tags
stage "build" bash scripts/build.sh build -DBOARDSETUP_WERROR=ON
stage "tests" bash -c "cd build && ctest --output-on-failure -j$jobs --timeout 300 -E '^e2e\.'"
# Real windows wait on a real X server and window manager; on a loaded machine
# one may still miss its moment, so a failed one gets a second run. The five
# desks run side by side, each one test at a time.
stage "real-window tests" bash -c "cd build && ctest --output-on-failure --timeout 300 -R '^e2e\.' --repeat until-pass:2 -j5"

# The Debian packages, built by dpkg-buildpackage with warnings as errors,
# checked by lintian and unpacked into a scratch root.
package() {
  DEB_CFLAGS_APPEND=-Werror DEB_CXXFLAGS_APPEND=-Werror bash scripts/build-packages.sh build-deb >build-deb.log 2>&1 \
    || { tail -80 build-deb.log; return 1; }
  mv build-deb.log build-deb/
  bash tests/install/check-package.sh build-deb
}
stage "package" package

# The sanitizer and fuzzing trees build only what they run. The end-to-end
# and install tests are left out there (they run the programs, which that tree
# does not build), and so is the place-holder test that ctest makes for the
# end-to-end program.
stage "sanitizer build" bash scripts/build.sh build-asan -DBOARDSETUP_SANITIZE=ON -DBOARDSETUP_BENCH=OFF -DBOARDSETUP_WERROR=ON \
  --target unit_tests
# Leaks fail the run too, but for the few in system libraries listed with their
# reasons in tests/leak-suppressions.txt; the slow unwinder sees through those
# libraries, which have no frame pointers, to match them.
stage "sanitizer tests" bash -c \
  "cd build-asan && ASAN_OPTIONS=detect_leaks=1:fast_unwind_on_malloc=0 \
   LSAN_OPTIONS=suppressions=$PWD/tests/leak-suppressions.txt:print_suppressions=0 \
   ctest --output-on-failure -j$jobs --timeout 600 -E '^(e2e|install)'"

stage "fuzz build" bash scripts/build.sh build-fuzz -DBOARDSETUP_FUZZ=ON -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ -DBOARDSETUP_WERROR=ON --target fuzz_targets
stage "fuzzing" fuzz_all

if command -v ccache >/dev/null 2>&1; then
  CCACHE_DIR=${CCACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/ccache} ccache --show-stats
fi
echo "all test stages passed in $((SECONDS - suite_start)) s"
