#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Writes the seed replay catalogue (tests/replay/catalogue) anew from the game as it is
# now. Run it only after a change in behaviour made on purpose, and say in the commit
# which behaviour changed and why; the test then holds the game to the new play.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset debug >/dev/null
cmake --build --preset debug -j"$(nproc)" --target test_replay
rm -f tests/replay/catalogue/seed-*.txt
KUROGIRI_REGENERATE_CATALOGUE=1 build/debug/tests/test_replay --gtest_brief=1
git status --short tests/replay/catalogue
