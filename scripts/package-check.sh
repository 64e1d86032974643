#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian package both ways, as a distribution and as a user would, and checks
# each: dpkg-buildpackage from a clean copy of the tree (the committed tree with any
# uncommitted changes to its files) and CPack from the release build.
# - lintian --pedantic finds no error and no warning that debian/kurogiri.lintian-overrides
#   does not override, and every override there has a comment giving its reason;
# - each package, unpacked into a scratch root with dpkg-deb -x, holds the games layout
#   and plays from /usr/games with its data from /usr/share/games/kurogiri
#   (tests/install/check-tree.sh: --version, a terminal game, an offscreen screenshot,
#   desktop-file-validate, appstreamcli validate --pedantic --no-net);
# - the debug symbols are in the automatic -dbgsym package, the program is stripped;
# - the changelog, the project and the metainfo give the same version.
# usage: scripts/package-check.sh [RELEASE_BUILD_DIR]   (default: build/release)
set -euo pipefail
cd "$(dirname "$0")/.."
source=$PWD
build=$(cd "${1:-build/release}" && pwd)
[ -f "$build/CPackConfig.cmake" ] || { echo "package-check: no CPack configuration in $build" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "package-check: FAIL: $*" >&2; exit 1; }
step() { echo "== package-check: $* (at $((SECONDS - start)) s)"; }
start=$SECONDS

version=$(sed -n 's/^project(kurogiri VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[ "$(dpkg-parsechangelog -l debian/changelog -S Version)" = "$version" ] ||
  fail "debian/changelog is at $(dpkg-parsechangelog -l debian/changelog -S Version), the project at $version"
arch=$(dpkg --print-architecture)

# An override without a reason is a finding hidden, not explained.
awk '/^#/ { reason = 1; next } /^[[:space:]]*$/ { next }
     { if (!reason) { print FILENAME ":" FNR ": override without a reason: " $0; bad = 1 } reason = 0 }
     END { exit bad }' debian/kurogiri.lintian-overrides debian/source/lintian-overrides ||
  fail "every override needs a comment above it"

# Info lines are shown but pass; an error or a warning fails, unless overridden (or let
# through by the pattern given).
lint() {  # lint FILE [PATTERN]
  local report findings
  step "lintian --pedantic $(basename "$(dirname "$1")")/$(basename "$1")"
  report=$(lintian --pedantic --display-info --show-overrides "$1" 2>&1 | grep -v '^running with root privileges' || true)
  [ -z "$report" ] || echo "$report"
  findings=$(grep -E '^[EW]: ' <<<"$report" || true)
  [ -z "${2:-}" ] || findings=$(grep -Ev "$2" <<<"$findings" || true)
  [ -z "$findings" ] || fail "lintian: an error or a warning in $(basename "$1")"
}

step "dpkg-source -b"
mkdir "$work/dpkg" "$work/dpkg/src"
git rev-parse --is-inside-work-tree >/dev/null 2>&1 || fail "the package is built from a git checkout of the tree"
tree=$(git stash create)
git archive "${tree:-HEAD}" | tar -x -C "$work/dpkg/src"
(cd "$work/dpkg" && dpkg-source -b src) >"$work/dpkg/source.log" 2>&1 || { cat "$work/dpkg/source.log"; fail "dpkg-source failed"; }
lint "$work/dpkg/kurogiri_$version.dsc"

step "dpkg-buildpackage -us -uc -b"
(cd "$work/dpkg/src" && dpkg-buildpackage -us -uc -b -j"$(nproc)") >"$work/dpkg/build.log" 2>&1 ||
  { tail -40 "$work/dpkg/build.log"; fail "dpkg-buildpackage failed"; }
dh_deb=$work/dpkg/kurogiri_${version}_$arch.deb
dbgsym=$work/dpkg/kurogiri-dbgsym_${version}_$arch.deb
[ -f "$dh_deb" ] || fail "dpkg-buildpackage wrote no $(basename "$dh_deb")"
[ -f "$dbgsym" ] || fail "dpkg-buildpackage wrote no $(basename "$dbgsym")"

step "cpack -G DEB"
mkdir "$work/cpack"
(cd "$work/cpack" && cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/cpack") >"$work/cpack/build.log" 2>&1 ||
  { cat "$work/cpack/build.log"; fail "cpack failed"; }
cpack_deb=$work/cpack/kurogiri_${version}_$arch.deb
[ -f "$cpack_deb" ] || fail "cpack wrote no $(basename "$cpack_deb")"

lint "$dh_deb"
# Without a packager's address the Maintainer field is the project's name alone, which
# lintian calls malformed-contact. The game's package overrides it (with its reason); a
# -dbgsym package carries no overrides, so there it is let through here, and only then.
if [ -z "${DEBEMAIL:-}" ]; then
  lint "$dbgsym" '^E: kurogiri-dbgsym: malformed-contact Maintainer Kurogiri$'
else
  lint "$dbgsym"
fi
lint "$cpack_deb"

for deb in "$dh_deb" "$cpack_deb"; do
  name=$(basename "$(dirname "$deb")")
  step "unpacking the $name package"
  fields=$(dpkg-deb -f "$deb" Section Priority Depends Recommends)
  grep -qx 'Section: games' <<<"$fields" || fail "$name: not in section games: $fields"
  grep -qx 'Priority: optional' <<<"$fields" || fail "$name: priority is not optional: $fields"
  grep -Eq '^Depends: .*\bfontconfig\b' <<<"$fields" || fail "$name: Depends lacks fontconfig: $fields"
  grep -Eq '^Depends: .*\blibsdl2-2\.0-0 \(>= ' <<<"$fields" || fail "$name: Depends has no computed libraries: $fields"
  grep -qx 'Recommends: fonts-linuxlibertine, fonts-noto-cjk, timgm6mb-soundfont' <<<"$fields" ||
    fail "$name: Recommends: $fields"
  root=$work/root-$name
  dpkg-deb -x "$deb" "$root"
  file "$root/usr/games/kurogiri" | grep -q ', stripped' || fail "$name: the program is not stripped"
  [ -f "$root/usr/share/lintian/overrides/kurogiri" ] || fail "$name: no lintian overrides"
  tests/install/check-tree.sh "$root/usr" games "$source" "$version"
done

# The two ways give the same files and the same dependencies, and the debug symbols
# match the program.
diff <(dpkg-deb -f "$dh_deb" Depends Recommends) <(dpkg-deb -f "$cpack_deb" Depends Recommends) ||
  fail "the two packages have different dependencies"
contents() { dpkg-deb -c "$1" | awk '{print $6}' | sed 's|/$||' | grep -vx '\.' | sort; }
diff <(contents "$dh_deb") <(contents "$cpack_deb") ||
  fail "the two packages hold different files"
build_id=$(readelf -n "$work/root-dpkg/usr/games/kurogiri" | sed -n 's/.*Build ID: //p')
grep -qx "./usr/lib/debug/.build-id/${build_id:0:2}/${build_id:2}.debug" <(contents "$dbgsym") ||
  fail "the -dbgsym package has no symbols for build id $build_id"
# With a web address for them, the metainfo lists the screenshots, and stays valid.
step "metainfo with screenshots"
cmake -S "$source" -B "$work/url" -DKUROGIRI_SCREENSHOT_BASE_URL=https://screenshots.test/kurogiri/ \
  -DKUROGIRI_BUILD_TESTS=OFF -DKUROGIRI_BUILD_BENCH=OFF -DKUROGIRI_BUILD_SDL=OFF >/dev/null
metainfo=$work/url/dist/org.kurogiri.Kurogiri.metainfo.xml
[ "$(grep -c '<image type="source"' "$metainfo")" = "$(grep -vc '^#' dist/screenshots/captions.txt)" ] ||
  fail "the metainfo does not list every screenshot: $(cat "$metainfo")"
report=$(appstreamcli validate --pedantic --no-net "$metainfo" 2>&1) || fail "metainfo with screenshots: $report"
! grep -E '^[EWI]: ' <<<"$report" || fail "metainfo with screenshots: $report"
echo "== package-check: ok in $((SECONDS - start)) s"
