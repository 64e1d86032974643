#!/usr/bin/env bash
# Installs the built game into a scratch prefix (and, with --package, builds the .deb and
# unpacks it) and checks what a user gets: the FHS layout, a valid desktop entry and
# metainfo, icons of the sizes their folders say, a man page that matches --help, and a
# program that runs from there with its data found beside it. The window runs on SDL's
# own software renderer: no GL driver is loaded, so a leak check sees only the game.
# usage: install_test.sh BUILD_DIR SOURCE_DIR VERSION [--package]
set -euo pipefail
build=$1 source=$2 version=$3 package=${4:-}
app=org.kurogiri.Kurogiri
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

png_size() {  # width x height from the PNG header
  local hex
  hex=$(od -An -tx1 -j16 -N8 "$1" | tr -d ' \n')
  echo "$((16#${hex:0:8}))x$((16#${hex:8:8}))"
}

check_tree() {  # the installed tree under $1 (its usr-like prefix)
  local p=$1
  [ -x "$p/bin/kurogiri" ] || fail "no bin/kurogiri under $p"
  [ -f "$p/share/kurogiri/assets/manifest" ] || fail "no share/kurogiri/assets/manifest"
  desktop-file-validate "$p/share/applications/$app.desktop" || fail "desktop entry not valid"
  appstreamcli validate --no-net "$p/share/metainfo/$app.metainfo.xml" >/dev/null ||
    fail "metainfo not valid: $(appstreamcli validate --no-net "$p/share/metainfo/$app.metainfo.xml")"
  grep -q "<release version=\"$version\"" "$p/share/metainfo/$app.metainfo.xml" || fail "metainfo has no release $version"
  local n=0
  for png in "$p"/share/icons/hicolor/*/apps/$app.png; do
    [ -f "$png" ] || fail "no icons"
    local folder
    folder=$(basename "$(dirname "$(dirname "$png")")")
    [ "$(png_size "$png")" = "$folder" ] || fail "$png is $(png_size "$png"), its folder says $folder"
    n=$((n + 1))
  done
  [ "$n" -ge 5 ] || fail "only $n icon sizes"
  [ -f "$p/share/icons/hicolor/48x48/apps/$app.png" ] && [ -f "$p/share/icons/hicolor/512x512/apps/$app.png" ] ||
    fail "icons must run from 48 to 512"
  local wmclass
  wmclass=$(sed -n 's/^StartupWMClass=//p' "$p/share/applications/$app.desktop")
  grep -q "kWindowClass = \"$wmclass\"" "$source/platform/sdl/AppIdentity.h" ||
    fail "StartupWMClass $wmclass is not the window's class"

  # Every option --help names is in the man page, and the man page names no other.
  local man=$p/share/man/man6/kurogiri.6
  [ -f "$man" ] || fail "no man page"
  diff <("$p/bin/kurogiri" --help | grep -o -- '--[a-z][a-z-]*' | sort -u) \
       <(grep -o -- '\\-\\-[a-z][a-z\\-]*' "$man" | sed 's/\\//g' | sort -u) ||
    fail "the man page and --help name different options"

  [ "$("$p/bin/kurogiri" --version)" = "kurogiri $version" ] || fail "--version says $("$p/bin/kurogiri" --version)"

  local data=$work/data-$RANDOM
  local screen
  screen=$(printf '1\n' | "$p/bin/kurogiri" --tty --seed 3 --data-dir "$data")
  grep -q "スタート" <<<"$screen" || fail "the terminal run showed no title: $screen"
  [ -f "$data/kurogiri.sqlite3" ] || fail "the terminal run left no save"

  local log
  log=$(SDL_VIDEODRIVER=offscreen SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 SDL_AUDIODRIVER=dummy "$p/bin/kurogiri" --verbose --data-dir "$data" \
        --screenshot "$work/shot.png" 2>&1) || fail "the window run failed: $log"
  [ "$(head -c 4 "$work/shot.png" | od -An -c | tr -d ' ')" = "211PNG" ] || fail "no screenshot"
  local assets
  assets=$(cd "$p/share/kurogiri/assets" && pwd -P)
  grep -Eq "^assets: .*share/kurogiri/assets$" <<<"$log" || fail "the installed program did not find its data: $log"
  ! grep -q "assets: .*$assets.* is missing" <<<"$log" || fail "its data folder reads as missing: $log"
  ! grep -qF "assets: $source" <<<"$log" || fail "the installed program looked into the source tree: $log"
}

cmake --install "$build" --prefix "$work/prefix" >/dev/null
check_tree "$work/prefix"
echo "installed tree: ok"

if [ "$package" = "--package" ]; then
  out=$(cd "$work" && cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/pkg" 2>&1) || fail "cpack failed: $out"
  deb=$(ls "$work"/pkg/*.deb)
  info=$(dpkg-deb --info "$deb")
  depends=$(sed -n 's/^ Depends: //p' <<<"$info")
  # Computed by dpkg-shlibdeps from the program: the SDL libraries and SQLite with versions.
  for lib in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-image-2.0-0 libsdl2-mixer-2.0-0 libsqlite3-0 libc6; do
    grep -Eq "(^|, )$lib \(>= [^)]+\)" <<<"$depends" || fail "Depends lacks a computed $lib: $depends"
  done
  dpkg-deb -x "$deb" "$work/unpacked"
  check_tree "$work/unpacked/usr"
  echo "package $(basename "$deb"): ok"
  echo "Depends: $depends"
fi
