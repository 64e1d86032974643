#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks an installed tree as a user gets it: the program and its data where the layout
# puts them, a valid desktop entry and metainfo, icons of the sizes their folders say and
# the scalable one, the licence, a man page that matches --help, and a program that runs
# from there (its version, a terminal game, a screenshot in SDL's offscreen window) with
# its data found beside it and never in the source tree. The window runs on SDL's own
# software renderer: no GL driver is loaded, so a leak check sees only the game.
# usage: check-tree.sh PREFIX LAYOUT SOURCE_DIR VERSION
#   LAYOUT: plain (PREFIX/bin, PREFIX/share/kurogiri) or games (PREFIX/games,
#   PREFIX/share/games/kurogiri)
set -euo pipefail
p=$1 layout=$2 source=$3 version=$4
app=org.kurogiri.Kurogiri
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL ($p): $*" >&2; exit 1; }

case $layout in
  plain) program=$p/bin/kurogiri data=$p/share/kurogiri other=$p/games ;;
  games) program=$p/games/kurogiri data=$p/share/games/kurogiri other=$p/bin ;;
  *) fail "unknown layout $layout" ;;
esac

png_size() {  # width x height from the PNG header
  local hex
  hex=$(od -An -tx1 -j16 -N8 "$1" | tr -d ' \n')
  echo "$((16#${hex:0:8}))x$((16#${hex:8:8}))"
}

[ -x "$program" ] || fail "no $program"
[ ! -e "$other" ] || fail "$other exists beside the $layout layout"
[ -f "$data/assets/manifest" ] || fail "no $data/assets/manifest"
# Every screenshot the metainfo can list is installed, of the size it gives.
while IFS='|' read -r file width height _; do
  shot=$data/$file
  [ -f "$shot" ] || fail "no $shot"
  [ "$(png_size "$shot")" = "${width}x$height" ] || fail "$shot is $(png_size "$shot"), not ${width}x$height"
done < <(grep -v '^#' "$source/dist/screenshots/captions.txt")

said=$(desktop-file-validate "$p/share/applications/$app.desktop" 2>&1) && [ -z "$said" ] ||
  fail "desktop-file-validate: $said"
grep -qx 'Name=Kurogiri' "$p/share/applications/$app.desktop" || fail "the desktop entry's Name is not Kurogiri"
grep -qx 'Name\[ja\]=黒霧' "$p/share/applications/$app.desktop" || fail "the desktop entry has no Name[ja]"
metainfo=$p/share/metainfo/$app.metainfo.xml
# The id keeps its capital (as the desktop entry, the icons and the window class do), so
# the one pedantic remark about it stays; anything else is a finding.
report=$(appstreamcli validate --pedantic --no-net "$metainfo" 2>&1) || fail "metainfo not valid: $report"
remarks=$(grep -E '^[EWIP]: ' <<<"$report" | grep -v "^P: $app:[0-9]*: cid-contains-uppercase-letter $app\$" || true)
[ -z "$remarks" ] || fail "appstreamcli --pedantic: $remarks"
grep -q "<release version=\"$version\"" "$metainfo" || fail "metainfo has no release $version"
grep -q '<project_license>MIT</project_license>' "$metainfo" || fail "metainfo licence is not MIT"

n=0
for png in "$p"/share/icons/hicolor/*/apps/$app.png; do
  [ -f "$png" ] || fail "no icons"
  folder=$(basename "$(dirname "$(dirname "$png")")")
  [ "$(png_size "$png")" = "$folder" ] || fail "$png is $(png_size "$png"), its folder says $folder"
  n=$((n + 1))
done
for size in 16 22 24 32 48 64 128 256 512; do
  [ -f "$p/share/icons/hicolor/${size}x${size}/apps/$app.png" ] || fail "no ${size}x${size} icon"
done
[ "$n" -eq 9 ] || fail "$n icon sizes, not 9"
grep -q '<svg ' "$p/share/icons/hicolor/scalable/apps/$app.svg" || fail "no scalable icon"
wmclass=$(sed -n 's/^StartupWMClass=//p' "$p/share/applications/$app.desktop")
grep -q "kWindowClass = \"$wmclass\"" "$source/platform/sdl/AppIdentity.h" ||
  fail "StartupWMClass $wmclass is not the window's class"

grep -q "License: MIT" "$p/share/doc/kurogiri/copyright" || fail "no MIT copyright file"

# Every option --help names is in the man page, and the man page names no other.
man=$p/share/man/man6/kurogiri.6.gz
[ -f "$man" ] || fail "no compressed man page"
diff <("$program" --help | grep -o -- '--[a-z][a-z-]*' | sort -u) \
     <(zcat "$man" | grep -o -- '\\-\\-[a-z][a-z\\-]*' | sed 's/\\//g' | sort -u) ||
  fail "the man page and --help name different options"

[ "$("$program" --version)" = "kurogiri $version" ] || fail "--version says $("$program" --version)"

home=$work/home
mkdir -p "$home"
screen=$(printf '1\n' | HOME=$home XDG_DATA_HOME= "$program" --tty --seed 3)
grep -q "スタート" <<<"$screen" || fail "the terminal run showed no title: $screen"
grep -q "闇を歩む者を定めよ" <<<"$screen" || fail "the terminal run did not reach character creation: $screen"
[ -f "$home/.local/share/kurogiri/kurogiri.sqlite3" ] || fail "the terminal run left no save in ~/.local/share/kurogiri"
# The English edition's catalogue is found in share/locale beside the program's folder.
screen=$(printf "" | HOME=$home XDG_DATA_HOME= "$program" --tty --lang en --data-dir "$work/en" 2>&1) || true
grep -q "\[1\] Start" <<<"$screen" || fail "the English edition did not find its catalogue: $screen"

log=$(HOME=$home SDL_VIDEODRIVER=offscreen SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 SDL_AUDIODRIVER=dummy \
      "$program" --verbose --screenshot "$work/shot.png" 2>&1) || fail "the window run failed: $log"
[ "$(head -c 4 "$work/shot.png" | od -An -c | tr -d ' ')" = "211PNG" ] || fail "no screenshot"
assets=$(cd "$data/assets" && pwd -P)
grep -Fxq "assets: $assets" <<<"$log" ||
  fail "the installed program did not find its data in $data/assets: $log"
! grep -q "assets: .*$assets.* is missing" <<<"$log" || fail "its data folder reads as missing: $log"
! grep -qF "assets: $source" <<<"$log" || fail "the installed program looked into the source tree: $log"
echo "$layout tree under $p: ok"
