#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds the game in release mode and starts it.
# Extra arguments go to the game (e.g. --tty, --seed 7).
# The build is quiet: one line when something was built, nothing when it was up to
# date, and its full output (in build/release/play-build.log) only when it fails.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
log=build/release/play-build.log
cmake --preset release >/dev/null
mkdir -p "$(dirname "$log")"
[ -t 2 ] && printf 'kurogiri: building…' >&2
if ! cmake --build --preset release -j"$(nproc)" --target kurogiri >"$log" 2>&1; then
  [ -t 2 ] && printf '\n' >&2
  cat "$log" >&2
  echo "kurogiri: the build failed (its output is in $log)" >&2
  exit 1
fi
if grep -qE '^\[ *[0-9]+%\] (Building|Linking)' "$log"; then
  if [ -t 2 ]; then printf '\rkurogiri: built\033[K\n' >&2; else echo "kurogiri: built" >&2; fi
elif [ -t 2 ]; then
  printf '\r\033[K' >&2
fi
exec build/release/platform/kurogiri "$@"
