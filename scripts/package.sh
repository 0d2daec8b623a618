#!/usr/bin/env bash
# Builds the Debian package of the game with CPack, from the same install rules as `cmake --install`,
# into build/package/. Install it with `sudo apt install ./build/package/moonstone-saloon_*.deb`.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
cmake --preset package >/dev/null
cmake --build --preset package -j "$jobs"
(cd build/package && cpack -G DEB >/dev/null)
ls build/package/moonstone-saloon_*.deb
