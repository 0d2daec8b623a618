#!/usr/bin/env bash
# Front-end benchmarks: start-up to the first presented frame (against an empty SDL window), CPU per
# frame while cards are dealt, CPU and presents per second while idle, and resident memory.
#
#   bench/app_bench.sh [BUILD_DIR]      (default: build/release; configure it with the release preset)
#
# Without a display it runs on SDL's offscreen driver (software rendering). Figures are medians of
# several runs; a run of the game uses a fresh data folder each time.
set -euo pipefail
BUILD=${1:-build/release}
APP="$BUILD/moonstone"
EMPTY="$BUILD/empty_window"
RUNS=${RUNS:-7}
IDLE_SECONDS=${IDLE_SECONDS:-12}
for f in "$APP" "$EMPTY"; do
  [ -x "$f" ] || { echo "app_bench: $f is missing; build it first (cmake --preset release && cmake --build build/release)" >&2; exit 2; }
done
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen}; fi
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

field() { sed -n "s/.*$1=\([0-9.]*\).*/\1/p" | head -1; }
median() { sort -n | awk '{a[NR]=$1} END {if (NR==0) print "n/a"; else if (NR%2) print a[(NR+1)/2]; else printf "%.1f\n", (a[NR/2]+a[NR/2+1])/2}'; }
now_ns() { date +%s%N; }

startup() { # prints milliseconds from launch to the first present
  local t0 out
  t0=$(now_ns)
  out=$("$@" 2>/dev/null)
  echo "$out" | field first_present_unix_ns | awk -v t0="$t0" '{printf "%.1f\n", ($1 - t0) / 1e6}'
}

echo "== start-up to first presented frame (ms, median of $RUNS; driver: ${SDL_VIDEODRIVER:-default})"
for i in $(seq "$RUNS"); do startup "$EMPTY"; done | median | sed 's/^/empty window: /'
for i in $(seq "$RUNS"); do
  rm -rf "$WORK/s$i"
  startup "$APP" --frames 1 --bench-report --seed 1 --data-dir "$WORK/s$i"
done | median | sed 's/^/moonstone:    /'

echo "== CPU per frame while cards are dealt (ms; frames that drew or animated)"
printf 'wait 1.5\ndeal\nwait 1.2\ndeal\nwait 1.2\nscore Varnel\nwait 2\n' > "$WORK/deal.txt"
"$APP" --seed 1 --data-dir "$WORK/deal" --script "$WORK/deal.txt" --bench-report 2>/dev/null | grep '^bench busy' | sed 's/^bench //'

echo "== idle: ${IDLE_SECONDS}s with no input after the first deal"
"$APP" --seed 1 --data-dir "$WORK/idle" --bench-report > "$WORK/idle.out" 2>/dev/null &
PID=$!
sleep "$IDLE_SECONDS"
kill -TERM "$PID"
wait "$PID" || true
grep '^bench quiet' "$WORK/idle.out" | sed 's/^bench //'
grep '^bench run' "$WORK/idle.out" | sed 's/^bench //'
echo "== memory (KiB)"
grep '^bench rss' "$WORK/idle.out" | sed 's/^bench //'
