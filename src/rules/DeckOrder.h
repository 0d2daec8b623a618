#pragma once
#include "rules/CardData.h"

#include <cstddef>
#include <functional>
#include <span>
#include <utility>
#include <vector>

namespace ms {

// The order of the draw pile: the fresh deck and its shuffle.
class DeckOrder {
public:
    static constexpr size_t kStandardDeckSize = 52;

    // The gold list's record of a card's suit and value, or none.
    using GoldRecordFor = std::function<CardRef(const CardData&)>;

    // Clubs to Spades, 2 to Ace within a suit: the order before gold bonuses and destroyed cards.
    static std::vector<CardRef> StandardDeck();
    // The standard order, each card with the deal and score modifiers of its gold record (when
    // `goldRecordFor` is given and has one), without the cards of the suit and value of a record in
    // `destroyed`. Every record is new: the gold list's own records never join the pile.
    static std::vector<CardRef> BuildDeck(const GoldRecordFor& goldRecordFor,
                                          std::span<const CardRef> destroyed);
    // The pile knows a card by its suit and value alone.
    static bool SameCard(const CardData& a, const CardData& b) {
        return a.Suit == b.Suit && a.Value == b.Value;
    }

    // Fisher-Yates from the end, as every shuffle of the game does it: while n > 1, draw k from [0, n),
    // take one from n and swap k and n. `random` is any source with Range(min, max) over [min, max).
    template <class RandomSource> static void Shuffle(std::vector<CardRef>& cards, RandomSource& random) {
        int n = static_cast<int>(cards.size());
        while (n > 1) {
            const int k = random.Range(0, n);
            --n;
            std::swap(cards[static_cast<size_t>(k)], cards[static_cast<size_t>(n)]);
        }
    }
};

} // namespace ms
