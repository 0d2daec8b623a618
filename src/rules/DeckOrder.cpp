/*
 * Builds the unshuffled draw pile with gold bonuses applied and destroyed cards left out. The
 * order must stay fixed, because Shuffle swaps by position and the same draws give the same pile
 * only from the same start.
 */
#include "rules/DeckOrder.h"

#include <algorithm>

namespace ms {

std::vector<CardRef> DeckOrder::StandardDeck() {
    std::vector<CardRef> out;
    out.reserve(kStandardDeckSize);
    for (int32_t suit = 0; suit <= 3; ++suit)
        for (int32_t value = CardData::MinValue; value <= CardData::MaxValue; ++value)
            out.push_back(MakeCard(static_cast<CardData::Suits>(suit), value));
    return out;
}

std::vector<CardRef> DeckOrder::BuildDeck(const GoldRecordFor& goldRecordFor,
                                          std::span<const CardRef> destroyed) {
    std::vector<CardRef> fresh;
    fresh.reserve(kStandardDeckSize);
    // The loop keeps the temporary deck alive, so its records can be moved out.
    for (CardRef& cd : StandardDeck()) {
        if (goldRecordFor)
            if (CardRef gold = goldRecordFor(*cd)) {
                cd->DealModifier = gold->DealModifier;
                cd->ScoreModifier = gold->ScoreModifier;
            }
        // Null entries in `destroyed` are skipped.
        const bool isDestroyed = std::any_of(destroyed.begin(), destroyed.end(),
                                             [&](const CardRef& d) { return d && SameCard(*d, *cd); });
        if (!isDestroyed)
            fresh.push_back(std::move(cd));
    }
    return fresh;
}

} // namespace ms
