#!/usr/bin/env bash
# Takes the pictures in docs/ with the real window under SDL's offscreen driver, each from a play
# script (and, for the gold cards, a save file that puts them on the table).
# Usage: bash scripts/pictures.sh [BUILD_DIR]   (default build/debug; the moonstone program must be built)
set -euo pipefail
cd "$(dirname "$0")/.."
app="${1:-build/debug}/moonstone"
[ -x "$app" ] || { echo "no $app: build the game first" >&2; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

# run NAME SIZE SCRIPT [ENV...]: plays SCRIPT in a fresh data folder (or $work/NAME.data if it exists).
run() {
    local name="$1" size="$2" script="$3"
    shift 3
    mkdir -p "$work/$name.data"
    printf '%s\n' "$script" > "$work/$name.txt"
    env "$@" "$app" --seed 7 --window "$size" --data-dir "$work/$name.data" --script "$work/$name.txt" > /dev/null
}

# returning NAME: the data folder of a player who has played here before (the introduction heard,
# its bank of lines open, a game finished), whose run opens on the barkeep's welcome line; the scripts hear it out
# first ("wait 1", "read").
returning() {
    mkdir -p "$work/$1.data"
    echo '{"HasSeenIntro": true, "HasFinishedFirstGame": true, "UnlockedDialogueBanks": [0], "TrackedChallenge": -1, "TrackedTarotChallenge": -1}' \
        > "$work/$1.data/player.json"
}
welcome="wait 1
read"

# The table mid-hand: two cards held, the last deal of the hand marked on the button.
returning table
run table 1280x720 "$welcome
wait 2.5
tap card 1
tap card 2
deal
wait 1.5
hover card 4
frames 2
screenshot docs/table.png"

# Cards dealt away slide off the table while their replacements fly in.
returning discard
run discard 1280x720 "$welcome
wait 2.5
deal
frames 4
screenshot docs/discard.png"

# No deal left: the button says to write a row; the mouse over a row lights it.
returning write-a-row
run write-a-row 1280x720 "$welcome
wait 2.5
deal
wait 1.5
deal
wait 1.5
hover row Varnel
frames 2
screenshot docs/deal-write-a-row.png"

# The game ended by the player: the banner says so, the end-game button lies disabled.
returning game-over
run game-over 1280x720 "$welcome
wait 2.5
tap end-game
tap end-game
wait 2
screenshot docs/game-over.png"

# A phone held upright.
returning tall
run tall 540x960 "$welcome
wait 2.5
tap card 0
hover deal
frames 2
screenshot docs/tall.png"

# Gold cards with their bonuses in bands of their own, one rune-touched card beside them.
mkdir -p "$work/gold.data"
deck=""
for suit in 0 1 2 3; do
    for value in 2 3 4 5 6 7 8 9 10 11 12 13 14; do
        case "$suit:$value" in 3:10 | 2:12 | 0:13 | 3:14 | 1:11) continue ;; esac
        deck+="${deck:+,}{\"CardType\": 0, \"Suit\": $suit, \"Challenge\": -1, \"Value\": $value, \"DealModifier\": 0, \"ScoreModifier\": 0, \"RuneAffected\": false}"
    done
done
cat > "$work/gold.data/player.json" <<EOF
{
  "HasSeenIntro": true,
  "HasFinishedFirstGame": true,
  "UnlockedDialogueBanks": [0],
  "DisplayedCards": [
    {"CardType": 0, "Suit": 3, "Challenge": -1, "Value": 10, "DealModifier": 2, "ScoreModifier": 0, "RuneAffected": false},
    {"CardType": 0, "Suit": 2, "Challenge": -1, "Value": 12, "DealModifier": 0, "ScoreModifier": 3, "RuneAffected": false},
    {"CardType": 0, "Suit": 0, "Challenge": -1, "Value": 13, "DealModifier": 1, "ScoreModifier": 1, "RuneAffected": false},
    {"CardType": 0, "Suit": 3, "Challenge": -1, "Value": 14, "DealModifier": 0, "ScoreModifier": 5, "RuneAffected": false},
    {"CardType": 0, "Suit": 1, "Challenge": -1, "Value": 11, "DealModifier": 0, "ScoreModifier": 0, "RuneAffected": true}
  ],
  "DeckCards": [$deck],
  "DealCount": 2,
  "CardsDealt": 5,
  "CardsDealtThisGame": 5,
  "TrackedChallenge": -1,
  "TrackedTarotChallenge": -1
}
EOF
run gold 1280x720 "$welcome
wait 2.5
screenshot docs/gold-cards.png"

# A game bought at the casino table, dealt from its own deck; its slot machine's wheels slowing after
# a pull.
mkdir -p "$work/casino.data"
cat > "$work/casino.data/player.json" <<EOF
{
  "HasSeenIntro": true,
  "HasSeenShopIntro": true,
  "HasSeenCasinoIntro": true,
  "HasFinishedFirstGame": true,
  "HasUnlockedCasino": true,
  "UnlockedDialogueBanks": [0],
  "Bank": 180,
  "TrackedChallenge": -1,
  "TrackedTarotChallenge": -1
}
EOF
run casino 1280x720 "$welcome
wait 2.5
tap sign Shop
wait 1.1
tap sign Casino
wait 1.1
tap end-game
tap end-game
wait 1.5
deal
wait 2.5
tap slot
wait 4.1
hover slot
frames 2
screenshot docs/casino.png"

# The tarot reader's table with a reward owed: the card of The Lovers burning away from over the rune.
mkdir -p "$work/tarot.data"
cat > "$work/tarot.data/player.json" <<EOF
{
  "HasSeenIntro": true,
  "HasSeenShopIntro": true,
  "HasSeenTarotChallengeTutorial": true,
  "HasFinishedFirstGame": true,
  "HasUnlockedTarot": true,
  "HasPendingTarotUnlock": true,
  "CompletedChallenges": [5],
  "UnlockedDialogueBanks": [0],
  "Bank": 120,
  "TrackedChallenge": -1,
  "TrackedTarotChallenge": -1
}
EOF
run tarot 1280x720 "wait 1
read
wait 1.5
tap sign Shop
wait 1.1
tap sign Tarot
wait 1.55
screenshot docs/tarot.png"

# Played by a pad: its hand dealt by the pad's buttons, the cursor gone over to the sheet's best row;
# and, to a newcomer who waits on the barkeep's first line, his prompt to carry on, naming the pad's
# bottom button as a PlayStation pad prints it.
mkdir -p "$work/cursor.data"
cat > "$work/cursor.data/player.json" <<EOF
{
  "HasSeenIntro": true,
  "HasFinishedFirstGame": true,
  "UnlockedDialogueBanks": [0],
  "TrackedChallenge": -1,
  "TrackedTarotChallenge": -1
}
EOF
run cursor 1280x720 "pad connect playstation
wait 1
pad a
wait 2.5
pad dpdown
pad a
pad x
wait 1.5
pad dpup
pad a
wait 1.5
screenshot docs/cursor.png"
run pad-prompt 1280x720 "pad connect playstation
wait 5
screenshot docs/pad-prompt.png"

# The boss key with four Aces and a 2 on the table; the split rune makes the sixth Ace, the stones
# wake and the Elder Flush button takes the end-game button's place; then the fight's first demand.
mkdir -p "$work/boss.data"
card() { echo "{\"CardType\": 0, \"Suit\": $1, \"Challenge\": -1, \"Value\": $2, \"DealModifier\": 0, \"ScoreModifier\": 0, \"RuneAffected\": false}"; }
cat > "$work/boss.data/player.json" <<EOF
{
  "HasSeenIntro": true,
  "HasFinishedFirstGame": true,
  "UnlockedDialogueBanks": [0],
  "DisplayedCards": [$(card 3 14), $(card 2 14), $(card 1 14), $(card 0 14), $(card 3 2)],
  "DeckCards": [$(card 2 13), $(card 2 12), $(card 2 11), $(card 2 10), $(card 2 9), $(card 2 8)],
  "DealCount": 2,
  "CardsDealtThisGame": 5,
  "UnlockedRunes": [true, true, true, true, true, true],
  "HasSeenRuneTutorial": [true, true, true, true, true, true],
  "RuneCharges": [true, true, true, true, true, true],
  "HasBossKey": true,
  "UnlockedDialogueBanks": [0],
  "TrackedChallenge": -1,
  "TrackedTarotChallenge": -1
}
EOF
cp -r "$work/boss.data" "$work/boss-offer.data"
run boss-offer 1280x720 "wait 1
read
wait 2.5
rune Split
tap card 4
wait 1.5
screenshot docs/boss-offer.png"
run boss 1280x720 "wait 1
read
wait 2.5
rune Split
tap card 4
wait 1.5
tap elder-flush
wait 5
read
wait 5
screenshot docs/boss.png"

# A string file that lacks some texts: their keys show, cut at their boxes.
cp -r assets "$work/assets"
grep -v -E '^(END_GAME_BUTTON_TEXT|HAND_TYPE_FULL_HOUSE|HAND_TYPE_STRAIGHT_FLUSH|DEALS_LEFT_FORMATTER),' \
    assets/Strings/English.txt > "$work/assets/Strings/English.txt"
returning missing-texts
run missing-texts 1280x720 "$welcome
wait 2.5
screenshot docs/missing-texts.png" MOONSTONE_ASSETS="$work/assets"

# The settings table: the sound and program on the left, the deals and the display beside them.
returning settings
run settings 1280x720 "$welcome
wait 2.5
key Escape
wait 1.5
screenshot docs/settings.png"

# The statistics board over a record of fifty games.
mkdir -p "$work/statistics.data"
history=""
for i in $(seq 1 50); do
    total=$(( 150 + (i * 137 + i * i * 53) % 390 ))
    day=$(( (i + 1) / 2 ))
    history+="${history:+,}{\"Date\": \"2025-05-$(printf %02d "$day")\", \"Total\": $total, \"Deal\": $(( 100000 + i * 48271 )), \"Daily\": false}"
done
cat > "$work/statistics.data/extras.json" <<EOF
{
  "Statistics": {"GamesPlayed": 50, "BestTotal": 539, "SumOfTotals": 17905, "ChipsEarned": 1074, "ChipsSpent": 215,
    "ChallengesCompleted": 3, "RunesUsed": 7,
    "Hands": {"Varnel": {"Written": 50, "Best": 64}, "AceHigh": {"Written": 49, "Best": 62}, "Peasant": {"Written": 41, "Best": 20},
      "Royal": {"Written": 33, "Best": 28}, "TwoPairs": {"Written": 34, "Best": 45}, "AllRed": {"Written": 27, "Best": 50},
      "AllBlack": {"Written": 25, "Best": 50}, "SmallStraight": {"Written": 18, "Best": 40}, "ThreeOfAKind": {"Written": 15, "Best": 50},
      "LargeStraight": {"Written": 8, "Best": 75}, "FullHouse": {"Written": 7, "Best": 90}, "Flush": {"Written": 4, "Best": 80},
      "FourOfAKind": {"Written": 1, "Best": 100}}},
  "History": [$history],
  "DailyBests": [{"Date": "2025-06-01", "Scores": [431, 388]}]
}
EOF
returning statistics
run statistics 1280x720 "$welcome
wait 2.5
key Escape
wait 1.5
tap settings Statistics
frames 2
screenshot docs/statistics.png"

# The barkeep's hint: the cards to hold glow, the row to aim for is marked, the line says what to do.
returning hint
run hint 1280x720 "$welcome
wait 2.5
hold deal 0.7
frames 2
screenshot docs/hint.png"

# The same table for the eye that needs it: the four-colour deck, high contrast, the largest interface.
mkdir -p "$work/accessible.data"
echo '{"Settings": {"FourColourDeck": true, "HighContrast": true, "InterfaceScale": 150}}' > "$work/accessible.data/extras.json"
returning accessible
run accessible 1280x720 "$welcome
wait 2.5
hold deal 0.7
frames 2
screenshot docs/accessible.png"

echo "docs/: table.png discard.png deal-write-a-row.png game-over.png tall.png gold-cards.png casino.png tarot.png cursor.png pad-prompt.png boss-offer.png boss.png missing-texts.png settings.png statistics.png hint.png accessible.png"

# The message window for a missing piece of the install needs a real X display: taken under Xvfb,
# whose screen is kept in a file (XWD) that python turns into a PNG. Skipped without them.
if command -v Xvfb > /dev/null && command -v python3 > /dev/null; then
    mkdir -p "$work/broken/Strings" "$work/fb"
    cp -r assets/data "$work/broken/"
    Xvfb :93 -screen 0 1400x900x24 -fbdir "$work/fb" -nolisten tcp > /dev/null 2>&1 &
    xvfb=$!
    sleep 1.5
    DISPLAY=:93 SDL_VIDEODRIVER=x11 MOONSTONE_ASSETS="$work/broken" "$app" --data-dir "$work/broken.data" > /dev/null 2>&1 &
    game=$!
    sleep 4
    cp "$work/fb/Xvfb_screen0" "$work/screen.xwd"
    kill "$game" "$xvfb" 2> /dev/null || true
    wait "$game" "$xvfb" 2> /dev/null || true
    python3 - "$work/screen.xwd" docs/missing-install.png <<'PY'
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
head = struct.unpack(">25I", data[:100])
size, width, height, order, per_line, colours = head[0], head[4], head[5], head[7], head[12], head[19]
start = size + colours * 12
rows = []
for y in range(height):
    line = data[start + y * per_line:start + y * per_line + width * 4]
    rgb = bytearray()
    for x in range(width):
        p = line[x * 4:x * 4 + 4]
        rgb += bytes((p[2], p[1], p[0]) if order == 0 else (p[1], p[2], p[3]))
    rows.append(bytes(rgb))
# The message window sits in the middle of the screen.
x0, y0, x1, y1 = 460, 345, 1062, 552
raw = b"".join(b"\0" + r[x0 * 3:x1 * 3] for r in rows[y0:y1])
chunk = lambda t, c: struct.pack(">I", len(c)) + t + c + struct.pack(">I", zlib.crc32(t + c) & 0xFFFFFFFF)
open(sys.argv[2], "wb").write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", x1 - x0, y1 - y0, 8, 2, 0, 0, 0))
                               + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))
PY
    echo "docs/missing-install.png"
else
    echo "no Xvfb or python3: docs/missing-install.png left as it is"
fi

# The table in each of the eight languages, in a real window under Xvfb.
bash scripts/language-pictures.sh "${1:-build/debug}"
