#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Draws the screenshots in dist/screenshots/ with the game's own --screenshot, in SDL's
# offscreen window, each from its .input file with a fixed seed, at 960 x 600.
# usage: scripts/make-screenshots.sh [PROGRAM]   (default: build/release/platform/kurogiri)
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-build/release/platform/kurogiri}
[ -x "$program" ] || { echo "make-screenshots: no program $program (build the release preset first)" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for input in dist/screenshots/*.input; do
  name=$(basename "$input" .input)
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$program" --seed 3 --data-dir "$work/$name" --size 960x600 \
    --input "$input" --screenshot "dist/screenshots/$name.png" --frames 30
  echo "dist/screenshots/$name.png"
done
