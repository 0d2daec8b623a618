/*
 * Finds the best card for one slot by trying each suit and value beside the other cards and
 * keeping the one that scores highest in an open row.
 */
#include "rules/LuckDraw.h"

namespace ms {

CardRef LuckDraw::BestCard(std::vector<CardRef> others, std::span<const HandRules::HandTypes> openRows) {
    CardRef best;
    int32_t bestScore = 0;
    if (openRows.empty())
        return best;
    for (int32_t suit = 0; suit <= 3; ++suit)
        for (int32_t value = CardData::MaxValue; value >= CardData::MinValue; --value) {
            auto candidate = MakeCard(static_cast<CardData::Suits>(suit), value);
            others.push_back(candidate);
            const HandRules::Scores scores = HandRules::CalculateScores(others);
            for (HandRules::HandTypes type : openRows) {
                // An invalid type must not index the score array; it counts as 0, which can never
                // beat bestScore.
                const int32_t score =
                    HandRules::IsValidHandType(type) ? scores[static_cast<size_t>(type)] : 0;
                if (score > bestScore) {
                    best = candidate;
                    bestScore = score;
                }
            }
            others.pop_back();
        }
    return best;
}

} // namespace ms
