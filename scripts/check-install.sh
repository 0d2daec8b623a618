#!/usr/bin/env bash
# Installs a build into a temporary prefix as a desktop expects it, validates the desktop entry and
# the metainfo, checks the icons and the release notes, then runs the installed game headless, and
# again after moving the whole install: each run must draw the very picture the build folder draws,
# which it only does with its own assets.
# Usage: bash scripts/check-install.sh [BUILD_DIR]   (default build/asan)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/asan}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
# SDL's unloading of system libraries shows up as false leaks.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}

fail() {
  echo "check-install: $*" >&2
  exit 1
}

cmake --install "$build" --prefix "$work/prefix" >/dev/null
share=$work/prefix/share
desktop=$(find "$share/applications" -name '*.desktop')
metainfo=$(find "$share/metainfo" -name '*.metainfo.xml')
[ -n "$desktop" ] && [ -n "$metainfo" ] || fail "no desktop entry or metainfo installed"
desktop-file-validate "$desktop"
appstreamcli validate --no-net "$metainfo" >/dev/null || appstreamcli validate --no-net "$metainfo"

# The desktop entry's icon in every size, and a metainfo release for the program's version.
icon=$(sed -n 's/^Icon=//p' "$desktop")
for size in 16 22 24 32 48 64 128 256 512; do
  [ -f "$share/icons/hicolor/${size}x${size}/apps/$icon.png" ] || fail "no ${size}x${size} icon named $icon"
done
version=$("$work/prefix/bin/moonstone" --version | sed 's/.* //')
newest=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$metainfo" | head -n 1)
[ "$version" = "$newest" ] || fail "the program is $version but the newest release notes are for $newest"

# The rendered sounds install with the assets; their note text sources stay behind.
for track in music_table music_tarot music_boss music_boss_two tap shuffle; do
  [ -s "$share/moonstone-saloon/sounds/$track.wav" ] || fail "no sound $track.wav installed"
done
[ ! -e "$share/moonstone-saloon/music" ] || fail "the music's note text was installed"

# Three seconds in, past the start-up's read of the save file, whose timing varies, the table is the
# same picture on every run of the same seed.
run() { # program picture
  mkdir -p "$work/data-$2"
  printf 'wait 3\nscreenshot %s\n' "$work/$2.png" >"$work/$2.txt"
  timeout 120 "$1" --seed 7 --data-dir "$work/data-$2" --script "$work/$2.txt" >/dev/null 2>"$work/$2.log" ||
    { cat "$work/$2.log" >&2; fail "$1 failed"; }
}
run "$build/moonstone" build
run "$work/prefix/bin/moonstone" installed
mv "$work/prefix" "$work/moved"
run "$work/moved/bin/moonstone" moved
for picture in installed moved; do
  ! grep -q "No sound" "$work/$picture.log" || { cat "$work/$picture.log" >&2; fail "the $picture copy misses its sounds"; }
  cmp -s "$work/build.png" "$work/$picture.png" ||
    { cat "$work/$picture.log" >&2; fail "the $picture copy draws another table than the build folder"; }
done
echo "check-install: the installed and the moved copy run and find their assets and sounds; desktop entry, metainfo and icons valid"
