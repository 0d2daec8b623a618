#!/usr/bin/env bash
# Takes docs/languages/<Language>.png: the table mid-hand in each of the eight languages, the barkeep
# explaining a row in the dialogue box over it, in a real X window under Xvfb. Each language is the
# device's (LANG), as a player's first start would pick it.
# Usage: bash scripts/language-pictures.sh [BUILD_DIR]   (default build/debug; moonstone must be built)
set -euo pipefail
cd "$(dirname "$0")/.."
app="$(realpath "${1:-build/debug}")/moonstone"
[ -x "$app" ] || { echo "no $app: build the game first" >&2; exit 1; }
command -v Xvfb > /dev/null || { echo "no Xvfb: docs/languages/ left as it is" >&2; exit 0; }
work="$(mktemp -d)"
display=:$((90 + RANDOM % 500))
Xvfb "$display" -screen 0 1400x900x24 -nolisten tcp > /dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2> /dev/null || true; wait "$xvfb" 2> /dev/null || true; rm -rf "$work"' EXIT
sleep 1.5
mkdir -p docs/languages

# A player who has been here before: a welcome line, then the table.
cat > "$work/player.json" << 'EOF'
{
  "HasSeenIntro": true,
  "HasFinishedFirstGame": true,
  "GamesPlayed": 3,
  "UnlockedDialogueBanks": [0],
  "TrackedChallenge": -1,
  "TrackedTarotChallenge": -1
}
EOF

for entry in English:en_US French:fr_FR Italian:it_IT German:de_DE Spanish:es_ES Portuguese:pt_BR \
    Japanese:ja_JP ChineseSimplified:zh_CN; do
    language="${entry%%:*}"
    locale="${entry#*:}"
    mkdir -p "$work/$language"
    cp "$work/player.json" "$work/$language/"
    cat > "$work/$language.txt" << EOF
wait 2.5
tap dialogue
wait 2
tap card 1
tap card 2
deal
wait 1.5
hold FullHouse 1
wait 1
screenshot $PWD/docs/languages/$language.png
EOF
    DISPLAY="$display" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy LANG="$locale.UTF-8" LANGUAGE= \
        "$app" --seed 7 --window 1280x720 --data-dir "$work/$language" --script "$work/$language.txt" > /dev/null
    echo "docs/languages/$language.png"
done
