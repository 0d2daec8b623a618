/*
 * Keeps a snapshot of the last hand and rescores only on a difference, overwriting the scores that
 * earlier callers still reference.
 */
#include "rules/HandScoresMemo.h"

#include <algorithm>

namespace ms {

const HandRules::Scores& HandScoresMemo::Get(HandRules::Cards cards) {
    auto read = [](const CardRef& c) {
        return c ? Entry{true, c->Value, static_cast<int32_t>(c->Suit), c->ScoreModifier} : Entry{};
    };
    // Before the first call m_hand is empty, so an empty hand would match without m_valid; the
    // size test keeps std::equal inside m_hand.
    const bool same = m_valid && m_hand.size() == cards.size() &&
                      std::equal(cards.begin(), cards.end(), m_hand.begin(),
                                 [&](const CardRef& c, const Entry& e) { return read(c) == e; });
    if (same)
        return m_scores;
    m_hand.clear();
    for (const CardRef& c : cards)
        m_hand.push_back(read(c));
    m_scores = HandRules::CalculateScores(cards);
    m_valid = true;
    return m_scores;
}

} // namespace ms
