#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for a bounded time (seconds, default 30), starting
# from its seeds in fuzz/seeds/<target>/.
#
# Before fuzzing, each target's coverage on its seeds alone is printed (libFuzzer's "cov:" once the
# seeds are read). The game's libraries are instrumented, so the figure counts the loader's own code;
# a build that instruments only the harnesses shows a small fraction of it, and a target that falls
# below its floor in fuzz/coverage-floors.txt fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
if ! command -v clang++-14 >/dev/null 2>&1; then
  echo "fuzz: clang++-14 is not installed; skipping the fuzz targets"
  exit 0
fi
shopt -s nullglob
targets=(fuzz/*_fuzz.cpp)
if [ ${#targets[@]} -eq 0 ]; then
  echo "fuzz: no targets"
  exit 0
fi
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc 2>/dev/null || echo 2)"

# An input that takes longer than this is a failure: the loaders are linear in their input.
timeout_seconds=10

floor_of() {
  awk -v t="$1" '$1 == t { print $2 }' fuzz/coverage-floors.txt 2>/dev/null
}

for src in "${targets[@]}"; do
  name=$(basename "$src" .cpp)
  binary=./build/fuzz/"$name"
  seeds="fuzz/seeds/$name"
  corpus="build/fuzz/corpus/$name"
  mkdir -p "$corpus"
  if [ ! -d "$seeds" ]; then
    echo "fuzz: $name has no seeds in $seeds"
    exit 1
  fi

  # Coverage on the seeds alone: -runs=0 reads them and stops.
  seed_log=$("$binary" -runs=0 -timeout="$timeout_seconds" "$seeds" 2>&1) || {
    echo "$seed_log" | tail -n 30
    echo "fuzz: $name fails on its own seeds"
    exit 1
  }
  cov=$(echo "$seed_log" | sed -n 's/.*INITED cov: \([0-9]*\).*/\1/p' | tail -n 1)
  count=$(find "$seeds" -type f | wc -l)
  floor=$(floor_of "$name")
  echo "fuzz: $name: cov ${cov:-?} on its $count seeds${floor:+ (floor $floor)}"
  if [ -n "$floor" ] && [ "${cov:-0}" -lt "$floor" ]; then
    echo "fuzz: $name covers less than $floor on its seeds: are the game's libraries instrumented?"
    exit 1
  fi

  echo "fuzz: $name for ${seconds}s"
  set +e
  "$binary" -max_total_time="$seconds" -timeout="$timeout_seconds" -print_final_stats=0 \
    -artifact_prefix="build/fuzz/$name-" "$corpus" "$seeds" >"$corpus.log" 2>&1
  status=$?
  set -e
  if [ "$status" -ne 0 ]; then
    tail -n 40 "$corpus.log"
    echo "fuzz: $name found a failure"
    exit 1
  fi
  # The last status line: coverage and corpus after the run, and the run count.
  grep 'cov:' "$corpus.log" | tail -n 1
  grep '^Done ' "$corpus.log" | tail -n 1
done
