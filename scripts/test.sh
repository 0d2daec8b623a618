#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and UndefinedBehaviorSanitizer,
# runs every test, checks the installed game, then runs each fuzz target for a bounded time.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/format.sh --check
jobs=$(nproc 2>/dev/null || echo 2)

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
XDG_DATA_HOME=$(mktemp -d)
export XDG_DATA_HOME
trap 'rm -rf "$XDG_DATA_HOME"' EXIT

cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
summary=$(mktemp)
trap 'rm -rf "$XDG_DATA_HOME" "$summary"' EXIT
ctest --preset asan -j "$jobs" | tee "$summary"

# The game installed as a desktop expects it, from a temporary prefix, run once there and once moved.
bash scripts/check-install.sh build/asan

bash scripts/fuzz.sh "${FUZZ_SECONDS:-30}"

# The tests' count once more, last, after the fuzzers' output.
total=$(sed -n 's/.*tests failed out of \([0-9]*\).*/\1/p' "$summary" | tail -n 1)
failed=$(sed -n 's/.* \([0-9]*\) tests failed out of.*/\1/p' "$summary" | tail -n 1)
if [ -n "$total" ] && [ -n "$failed" ]; then
  echo "tests: $((total - failed)) passed, $failed failed"
fi
