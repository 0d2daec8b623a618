/*
 * Maps a boss layer number to its target test, its redraw card and its text key. The three
 * switches share the numbering 0 to 3, so a change to one layer usually touches all of them.
 */
#include "rules/BossLayers.h"

#include "rules/HandRules.h"

#include <algorithm>

namespace ms {

namespace {

using S = CardData::Suits;

// The null test comes before the dereference, so empty entries are skipped.
int32_t CountValue(BossLayers::Cards row, int32_t value) {
    return static_cast<int32_t>(
        std::count_if(row.begin(), row.end(), [value](const CardRef& c) { return c && c->Value == value; }));
}

} // namespace

bool BossLayers::IsMet(int32_t layer, Cards row) {
    switch (layer) {
    case 0:
        // A heart flush, led by a heart: the first card of the row is the split-off card when there is one.
        return HandRules::ScoreFlush(row) > 0 && !row.empty() && row.front() &&
               row.front()->Suit == S::Hearts;
    case 1:
        // Extra cards do no harm: 6 6 6 13 13 2 passes with counts 3 and 2, while 6 6 6 6 13 fails
        // for want of a second 13.
        return CountValue(row, 6) >= 3 && CountValue(row, 13) >= 2;
    case 2:
        return CountValue(row, 12) >= 5 && HandRules::ScoreFiveOfAKind(row) > 0;
    case 3:
        // Six matches in a row of exactly six also rule out empty entries.
        return row.size() == 6 && CountValue(row, 14) == 6 && HandRules::ScoreSixOfAKind(row) > 0;
    default:
        return false;
    }
}

CardRef BossLayers::BestCard(int32_t layer) {
    switch (layer) {
    case 0:
        return MakeCard(S::Hearts, 5);
    case 1:
        return MakeCard(S::Diamonds, 6);
    case 2:
        return MakeCard(S::Diamonds, 12);
    case 3:
        return MakeCard(S::Diamonds, 14);
    default:
        return MakeCard(S::Clubs, 0);
    }
}

const char* BossLayers::TargetKey(int32_t layer) {
    switch (layer) {
    case 0:
        return "BOSS_CARD_TARGET_0";
    case 1:
        return "BOSS_CARD_TARGET_1";
    case 2:
        return "BOSS_CARD_TARGET_2";
    case 3:
        return "BOSS_CARD_TARGET_3";
    default:
        return "BOSS_CARD_TARGET_DONE";
    }
}

} // namespace ms
