#!/usr/bin/env bash
# Paints the game's icon in every hicolor size into dist/icons/hicolor/ with our own drawing code
# (tools/icon), from which the install rules take them. Run it after changing the icon's art.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs" --target moonstone-icon
rm -rf dist/icons/hicolor
./build/release/moonstone-icon dist/icons/hicolor
