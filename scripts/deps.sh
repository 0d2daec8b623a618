#!/usr/bin/env bash
# Installs the Debian packages the game and its tests need, when any is missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev
  libfontconfig-dev fonts-dejavu-core fonts-wqy-microhei fonts-ipafont-gothic
  nlohmann-json3-dev libfmt-dev libglm-dev
  librsvg2-dev kdegames-card-data-kf5
  libfluidsynth-dev timgm6mb-soundfont
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  clang-format-14
  desktop-file-utils appstream
)
# Optional: clang builds the fuzz targets, Xvfb gives the window benchmarks an X server; their
# absence only skips fuzzing and the window benchmarks.
OPTIONAL=(clang-14 libclang-rt-14-dev xvfb)

missing=()
for p in "${PACKAGES[@]}" "${OPTIONAL[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "moonstone: these Debian packages are missing: ${missing[*]}" >&2
  echo "Install them with:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  echo "then run this command again." >&2
  exit 1
fi

echo "moonstone: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
if ! apt-get install -y -qq "${missing[@]}"; then
  # The optional fuzzing and benchmark tools must never block the build itself.
  apt-get install -y -qq "${PACKAGES[@]}"
fi
