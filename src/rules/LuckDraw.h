#pragma once
#include "rules/CardData.h"
#include "rules/HandRules.h"

#include <span>
#include <vector>

namespace ms {

// The luck rune's choice of a new card for one slot.
class LuckDraw {
public:
    // Each card of the deck, Clubs to Spades and within a suit the Ace down to the 2, is tried beside
    // `others` (the rest of the row) as each of `openRows` (the sheet's rows that may take it, in sheet
    // order). The card with the highest score wins; an equal score keeps the earlier card. A new
    // Standard record of the winner, or none when no card scores above 0 in any open row.
    static CardRef BestCard(std::vector<CardRef> others, std::span<const HandRules::HandTypes> openRows);
};

} // namespace ms
