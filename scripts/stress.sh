#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Stress test of the save: a kill storm over the real game, a monkey under ASan+UBSan,
# a table of bad saves and the power-cut test, with a summary table at the end. The short counts run in
# CI; --long is the long run. Other options go to scripts/stress.py (--help lists them).
set -euo pipefail
cd "$(dirname "$0")/.."

build=1
args=()
for a in "$@"; do
  case "$a" in
    --long) args+=(--kills 5000 --presses 2000000 --powercut-long) ;;
    --no-build) build=0 ;;
    -h | --help)
      echo "usage: scripts/stress.sh [--long] [--no-build] [--kills N] [--presses N] [--no-table] [--no-powercut] [--workers N] [--seed N] [--work DIR]"
      echo "  default: 200 kills, 50000 presses, the whole bad-save table and the short power-cut test;"
      echo "  --long: 5000 kills, 2000000 presses and the long power-cut test (50,000 crash states and more)"
      exec python3 scripts/stress.py --help --kill-bin x --asan-bin x
      ;;
    *) args+=("$a") ;;
  esac
done

if [ "$build" -eq 1 ]; then
  for preset in debug asan; do
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j"$(nproc)" --target kurogiri >/dev/null
  done
  cmake --build --preset debug --target kurogiri-nosync >/dev/null
fi
# The harness checks its own judgement first.
python3 scripts/stress_test.py -q
exec python3 scripts/stress.py --kill-bin build/debug/platform/kurogiri --asan-bin build/asan/platform/kurogiri \
  --nosync-shim build/debug/tests/kurogiri-nosync.so "${args[@]}"
