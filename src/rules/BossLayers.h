#pragma once
#include "rules/CardData.h"

#include <cstdint>
#include <span>

namespace ms {

// The four layers of the boss card: the target each layer's fixed hand must be turned into with the
// runes, and the card the redraw rune gives while that layer stands. Layer 4 means every layer is
// gone: nothing meets it and its card is blank.
class BossLayers {
public:
    static constexpr int32_t kLayerCount = 4;
    using Cards = std::span<const CardRef>;

    // Whether `row` (row order, the split-off card first) meets layer `layer`'s target. An empty entry
    // counts as no card; a layer outside 0..3 is never met.
    static bool IsMet(int32_t layer, Cards row);
    // A new record of the card the redraw rune turns a card into on layer `layer`.
    static CardRef BestCard(int32_t layer);
    // The string identifier of the target's description on the card ("BOSS_CARD_TARGET_0"...), and
    // "BOSS_CARD_TARGET_DONE" once every layer is gone.
    static const char* TargetKey(int32_t layer);
};

} // namespace ms
