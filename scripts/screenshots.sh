#!/usr/bin/env bash
# Takes the store listing's screenshots (named by the metainfo) into dist/screenshots/: the release
# build plays each script there under SDL's offscreen driver, in a 1280x720 window.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs" --target moonstone
game=$PWD/build/release/moonstone
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
cd dist/screenshots
for script in *.txt; do
  name=${script%.txt}
  mkdir -p "$work/$name"
  # A script may start from a prepared save: <name>-player.json.
  if [ -f "$name-player.json" ]; then
    cp "$name-player.json" "$work/$name/player.json"
  fi
  if ! "$game" --seed 7 --data-dir "$work/$name" --window 1280x720 --script "$script" >/dev/null 2>"$work/$name.log"; then
    cat "$work/$name.log" >&2
    exit 1
  fi
  echo "dist/screenshots/$name.png"
done
