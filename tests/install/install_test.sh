#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the built game into a scratch prefix (and, with --package, builds the .deb with
# CPack and unpacks it) and checks each tree with check-tree.sh: the plain layout under a
# prefix, Debian's games layout in the package, with Depends computed from the program.
# usage: install_test.sh BUILD_DIR SOURCE_DIR VERSION [--package]
set -euo pipefail
build=$1 source=$2 version=$3 package=${4:-}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$work/prefix" >/dev/null
"$here/check-tree.sh" "$work/prefix" plain "$source" "$version"

if [ "$package" = "--package" ]; then
  out=$(cd "$work" && cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/pkg" 2>&1) || fail "cpack failed: $out"
  deb=$(ls "$work"/pkg/*.deb)
  info=$(dpkg-deb --info "$deb")
  depends=$(sed -n 's/^ Depends: //p' <<<"$info")
  # Computed by dpkg-shlibdeps from the program: the SDL libraries and SQLite with versions.
  for lib in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-image-2.0-0 libsdl2-mixer-2.0-0 libsqlite3-0 libc6; do
    grep -Eq "(^|, )$lib \(>= [^)]+\)" <<<"$depends" || fail "Depends lacks a computed $lib: $depends"
  done
  grep -Eq "(^|, )fontconfig(,|$)" <<<"$depends" || fail "Depends lacks fontconfig: $depends"
  dpkg-deb -x "$deb" "$work/unpacked"
  "$here/check-tree.sh" "$work/unpacked/usr" games "$source" "$version"
  echo "package $(basename "$deb"): ok"
  echo "Depends: $depends"
fi
