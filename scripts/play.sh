#!/usr/bin/env bash
# Installs what is missing, builds the game in release mode and starts it.
# Extra arguments go to the game (e.g. --tty, --seed 7).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j"$(nproc)" --target kurogiri
exec build/release/platform/kurogiri "$@"
