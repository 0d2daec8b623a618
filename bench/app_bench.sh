#!/usr/bin/env bash
# The window's figures, measured the way a player's machine without a GPU runs the game: under a
# real X server (Xvfb, with Mesa's software GL behind SDL's GL renderer), each beside the empty SDL
# window (bench/empty_window.cpp) measured in the same run, on the game's renderer and on SDL's
# default (GL) one.
#
#   bench/app_bench.sh [BUILD_DIR]      (default: build/release; configure it with the release preset)
#
#   start-up   launch to the first presented frame, min and median of RUNS starts, every one with a
#              fresh data folder: "cached" starts find the caches (the art cache, the fonts found,
#              Mesa's shader cache) a whole game played before left, as a returning player's start
#              does; "first" starts find none
#   frames     a whole game (planned with moonstone-tool on the same seed, played through the
#              window's --script) GAME_RUNS times after one unmeasured game: p50 and p99 of the
#              frames that drew or moved, for the game's share (events, scene, building the
#              picture), the main thread and the whole process (every thread, the GL driver's
#              included); min and median over the runs
#   memory     resident memory at the end of that whole game; the same game under SDL's offscreen
#              driver with the GL renderer (as tests and screenshots may run it), memory only
#   idle       CPU and presents per second with no input, IDLE_SECONDS after the first deal
#
# APP_ARGS adds arguments to every run of the game ("--renderer opengl" measures the GL renderer).
# Timings are never taken under the offscreen driver: it defers GL work and makes frames look free.
set -euo pipefail
BUILD=${1:-build/release}
APP="$BUILD/moonstone"
TOOL="$BUILD/moonstone-tool"
EMPTY="$BUILD/empty_window"
RUNS=${RUNS:-9}
GAME_RUNS=${GAME_RUNS:-3}
IDLE_SECONDS=${IDLE_SECONDS:-8}
SEED=${SEED:-1}
read -r -a EXTRA <<< "${APP_ARGS:-}"
for f in "$APP" "$TOOL" "$EMPTY"; do
  [ -x "$f" ] || { echo "app_bench: $f is missing; build it first (cmake --preset release && cmake --build build/release)" >&2; exit 2; }
done
command -v Xvfb >/dev/null || { echo "app_bench: Xvfb is missing; scripts/deps.sh installs it (xvfb)" >&2; exit 2; }

WORK=$(mktemp -d)
XVFB_PID=
cleanup() {
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

# Our own X server on a free display number.
exec 3> "$WORK/display"
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp > "$WORK/xvfb.log" 2>&1 &
XVFB_PID=$!
exec 3>&-
for _ in $(seq 100); do [ -s "$WORK/display" ] && break; sleep 0.05; done
[ -s "$WORK/display" ] || { echo "app_bench: Xvfb did not start: $(cat "$WORK/xvfb.log")" >&2; exit 1; }
export DISPLAY=":$(head -1 "$WORK/display")"
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
export XDG_DATA_HOME="$WORK/data" XDG_CACHE_HOME="$WORK/cache"

field() { sed -n "s/.*[ ]$1=\([0-9.]*\).*/\1/p" | head -1; }
value() { echo " $(echo "$2" | tr '\n' ' ')" | field "$1"; } # a figure of a whole report
word() { sed -n "s/.*[ ]$1=\([^ ]*\).*/\1/p" | head -1; }
stats() { # min and median of numbers, one a line
  sort -n | awk '{a[NR]=$1} END {if (NR==0) print "n/a"; else {m=(NR%2)?a[(NR+1)/2]:(a[NR/2]+a[NR/2+1])/2; printf "min %.1f  median %.1f", a[1], m}}'
}
stats2() { # the same with two decimals, for frame costs
  sort -n | awk '{a[NR]=$1} END {if (NR==0) print "n/a"; else {m=(NR%2)?a[(NR+1)/2]:(a[NR/2]+a[NR/2+1])/2; printf "min %.2f  median %.2f", a[1], m}}'
}
now_ns() { date +%s%N; }
startup() { # milliseconds from launch to the first present
  local t0 out
  t0=$(now_ns)
  out=$("$@" 2>/dev/null)
  echo " $out" | field first_present_unix_ns | awk -v t0="$t0" '{printf "%.1f\n", ($1 - t0) / 1e6}'
}

# Every run a returning player's (the barkeep's welcome line opens the table, as at every later
# start): data in a fresh folder under $WORK/data-* holding that player's save, caches shared in
# $WORK/cache unless a run says otherwise.
RETURNING='{"HasSeenIntro": true, "HasFinishedFirstGame": true, "UnlockedDialogueBanks": [0], "GamesPlayed": 1,
  "TrackedChallenge": -1, "TrackedTarotChallenge": -1}'
fresh() {
  local d
  d=$(mktemp -d "$WORK/data-XXXXXX")
  mkdir -p "$d/moonstone-saloon"
  echo "$RETURNING" > "$d/moonstone-saloon/player.json"
  echo "$d"
}
game() { XDG_DATA_HOME=$(fresh) "$APP" "${EXTRA[@]}" --seed "$SEED" "$@"; }

# The renderer the game picks here (this start also fills the caches for the "cached" starts).
RENDERER=$(game --frames 1 --bench-report 2>/dev/null | word renderer)
echo "app_bench: X server $DISPLAY (Xvfb), the game's renderer: ${RENDERER:-unknown}"

# A whole game, planned on the headless tool with the same seed (the window plays it alike): the
# rarest row the cards can be written into, as soon as there is one; otherwise another deal; until
# the game is over. Cards whose value the row holds twice or more are kept for the next deal.
GAME="$WORK/game.txt"
mkdir -p "$WORK/plan"
echo "$RETURNING" > "$WORK/plan/player.json"
coproc PLAN { "$TOOL" play --seed "$SEED" --data-dir "$WORK/plan" - 2>/dev/null; }
send() { echo "$1" >&"${PLAN[1]}"; echo "$1" >> "$GAME"; }
ask() { echo dump >&"${PLAN[1]}"; read -r DUMP <&"${PLAN[0]}"; }
: > "$GAME"
# The welcome heard out, then the cards.
send "wait 1"; send "read"; send "wait 1.5"
over=false
for _ in $(seq 200); do
  ask
  case "$DUMP" in *'"gameOver":true'*) over=true; break ;; esac
  row=$(echo "$DUMP" | sed -n 's/.*"available":\[\([^]]*\)\].*/\1/p' | tr ',' '\n' | tail -1 | tr -d '"')
  deals=$(echo "$DUMP" | sed -n 's/.*"dealsLeft":\([0-9]*\).*/\1/p')
  if [ -n "$row" ]; then
    send "score $row"; send "wait 1.5"
  elif [ "${deals:-0}" -gt 0 ]; then
    # The taps that make the held cards exactly those of a repeated value.
    row_cards=$(echo "$DUMP" | sed -n 's/.*"row":\[\([^]]*\)\].*/\1/p')
    held=$(echo "$DUMP" | sed -n 's/.*"selected":\[\([^]]*\)\].*/\1/p')
    for slot in $(awk -v cards="$row_cards" -v held="$held" 'BEGIN {
        n = split(cards, c, ","); split(held, h, ",")
        for (i = 1; i <= n; i++) { v[i] = c[i]; gsub(/"/, "", v[i]); sub(/[CDHS]$/, "", v[i]); count[v[i]]++ }
        for (i = 1; i <= n; i++) { want = (c[i] != "null" && count[v[i]] > 1); if (want != (h[i] == "true")) print i - 1 }
      }'); do
      send "tap card $slot"
    done
    send "deal"; send "wait 1.2"
  else
    send "wait 1"
  fi
done
eval "exec ${PLAN[1]}>&-"
wait "$PLAN_PID" 2>/dev/null || true
$over || { echo "app_bench: the planned game did not end" >&2; exit 1; }
echo "dump" >> "$GAME"
hands=$(grep -c '^score' "$GAME")

# One whole game first, unmeasured: the caches (the art cache, the fonts found, Mesa's shader cache)
# are then a returning player's.
game --script "$GAME" > /dev/null 2>&1

echo "== start-up to the first presented frame (ms, $RUNS starts each)"
for f in empty empty_gl cached first; do : > "$WORK/$f.ms"; done
for i in $(seq "$RUNS"); do
  startup "$EMPTY" --renderer "$RENDERER" >> "$WORK/empty.ms"
  startup "$EMPTY" --renderer opengl >> "$WORK/empty_gl.ms"
  startup game --frames 1 --bench-report >> "$WORK/cached.ms"
  XDG_CACHE_HOME="$WORK/first-cache-$i" startup game --frames 1 --bench-report >> "$WORK/first.ms"
done
echo "empty window ($RENDERER):        $(stats < "$WORK/empty.ms")"
[ "$RENDERER" = opengl ] || echo "empty window (opengl):          $(stats < "$WORK/empty_gl.ms")"
echo "moonstone, caches of a game:   $(stats < "$WORK/cached.ms")"
echo "moonstone, first start:        $(stats < "$WORK/first.ms")"
game --frames 1 --bench-report 2>/dev/null | sed -n 's/^bench startup /where it went (ms since launch, cached): /p'

echo "== a whole game ($hands hands, $(grep -c '^deal' "$GAME") deals), $GAME_RUNS runs: frames that drew or moved (ms)"
keys="game_ms_p50 game_ms_p99 thread_ms_p50 thread_ms_p99 process_ms_p50 process_ms_p99 rss_kib texture_kib"
for k in $keys; do : > "$WORK/$k"; : > "$WORK/empty_$k"; : > "$WORK/empty_gl_$k"; done
for i in $(seq "$GAME_RUNS"); do
  out=$(game --script "$GAME" --bench-report 2>/dev/null)
  echo "$out" | grep -q '"gameOver":true' || { echo "app_bench: the window's game did not end as planned" >&2; exit 1; }
  for k in $keys; do value "$k" "$out" >> "$WORK/$k"; done
  out=$("$EMPTY" --renderer "$RENDERER" --frames 600 2>/dev/null)
  for k in $keys; do value "$k" "$out" >> "$WORK/empty_$k"; done
  out=$("$EMPTY" --renderer opengl --frames 600 2>/dev/null)
  for k in $keys; do value "$k" "$out" >> "$WORK/empty_gl_$k"; done
done
echo "game's share       p50: $(stats2 < "$WORK/game_ms_p50")   p99: $(stats2 < "$WORK/game_ms_p99")"
echo "main thread        p50: $(stats2 < "$WORK/thread_ms_p50")   p99: $(stats2 < "$WORK/thread_ms_p99")"
echo "  empty window     p50: $(stats2 < "$WORK/empty_thread_ms_p50")   p99: $(stats2 < "$WORK/empty_thread_ms_p99")"
echo "whole process      p50: $(stats2 < "$WORK/process_ms_p50")   p99: $(stats2 < "$WORK/process_ms_p99")"
echo "  empty window     p50: $(stats2 < "$WORK/empty_process_ms_p50")   p99: $(stats2 < "$WORK/empty_process_ms_p99")"
echo "== resident memory (MB)"
mb() { awk '{printf "%.1f\n", $1 / 1024}' "$1" | stats; }
echo "after the whole game:                   $(mb "$WORK/rss_kib")"
echo "  of which the painted textures:        $(mb "$WORK/texture_kib")"
echo "empty window ($RENDERER), 600 frames:     $(mb "$WORK/empty_rss_kib")"
[ "$RENDERER" = opengl ] || echo "empty window (opengl), 600 frames:      $(mb "$WORK/empty_gl_rss_kib")"
off=$(SDL_VIDEODRIVER=offscreen XDG_DATA_HOME=$(fresh) "$APP" --renderer opengl --seed "$SEED" --script "$GAME" \
  --bench-report 2>/dev/null | tr '\n' ' ' || true)
offEmpty=$(SDL_VIDEODRIVER=offscreen "$EMPTY" --renderer opengl --frames 600 2>/dev/null | tr '\n' ' ' || true)
echo "offscreen driver, opengl, whole game:   $(echo " $off" | field rss_kib | awk '{printf "%.1f", $1 / 1024}')" \
  "(empty window: $(echo " $offEmpty" | field rss_kib | awk '{printf "%.1f", $1 / 1024}'))"

echo "== idle: ${IDLE_SECONDS}s with no input after the first deal"
XDG_DATA_HOME=$(fresh) "$APP" "${EXTRA[@]}" --seed "$SEED" --bench-report > "$WORK/idle.out" 2>/dev/null &
PID=$!
sleep "$IDLE_SECONDS"
kill -TERM "$PID"
wait "$PID" || true
grep '^bench quiet' "$WORK/idle.out" | sed 's/^bench //'
