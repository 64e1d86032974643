#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Paints the README's screenshots with the game's own --screenshot, in both editions:
# the same moment of a battle, at 960 x 600, on the offscreen window. The same
# seed and the same presses give the same pictures.
#   scripts/screenshots.sh [PROGRAM] [FOLDER]
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-build/release/platform/kurogiri}
out=${2:-docs/screenshots}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

printf 'スタート\n闇へ\nback\n2\n振り返る\n通常攻撃\n' > "$work/battle.txt"
for lang in ja en; do
  for shot in battle; do
    rm -rf "$work/data"
    SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$program" --lang "$lang" --seed 3 --mute \
      --data-dir "$work/data" --size 960x600 --frames 4 --input "$work/$shot.txt" --screenshot "$out/$shot-$lang.png"
  done
done
ls -l "$out"
