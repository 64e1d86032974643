#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, then builds and runs every test in a debug build, under
# AddressSanitizer and UndefinedBehaviorSanitizer, and in the optimised build the
# play command uses (the optimiser finds warnings the others do not); the optimised
# build's suite once more on a clock 400 days on in a zone 14 hours ahead, so a test
# that depends on the day or the zone fails the day it is written; then the Debian
# package built both ways and checked (scripts/package-check.sh), and the short stress
# run over the debug and sanitizer builds.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs=$(nproc)
for preset in debug asan release; do
  echo "== $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j"$jobs"
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --preset "$preset" -j"$jobs"
done
echo "== release, shifted clock and zone"
TZ=Pacific/Kiritimati faketime -f '+400d' ctest --preset release -j"$jobs"
echo "== package"
scripts/package-check.sh build/release
echo "== stress"
scripts/stress.sh --no-build
