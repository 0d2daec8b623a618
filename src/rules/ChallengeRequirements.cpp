/*
 * Decides whether a challenge is completed by looking up its number in a constant table that pairs
 * it with a kind, a name and a predicate. Find turns the number into an index, and both IsMet and
 * Name go through it, so unknown numbers are handled in one place. The predicates keep no state:
 * they read the Context and the scoring functions of HandRules.
 */
#include "rules/ChallengeRequirements.h"

#include <algorithm>
#include <array>

namespace ms {

namespace {

using C = CardData::Challenges;
using H = HandRules::HandTypes;
using K = ChallengeRequirements::Kind;
using Context = ChallengeRequirements::Context;

// Null entries, the empty slots of a row, match no value.
int64_t CountValue(const Context& c, int32_t value) {
    return std::count_if(c.row.begin(), c.row.end(),
                         [&](const CardRef& card) { return card && card->Value == value; });
}

// One instance per hand type gives the table a plain function pointer. An empty optional equals no
// type, so nothing written means not met.
template <H type> bool Wrote(const Context& c) {
    return c.scoredHandType == type;
}

// A heart flush; with a split card the split-off card, which comes first, decides the suit.
bool LoversMet(const Context& c) {
    // The first card is read only after the row is known to be non-empty and the slot filled.
    return HandRules::ScoreFlush(c.row) > 0 && !c.row.empty() && c.row[0] &&
           c.row[0]->Suit == CardData::Suits::Hearts;
}

// Only a finished game has a total to judge.
bool HermitMet(const Context& c) {
    // The total is dereferenced only once it is known to be there. 49 meets the challenge, 50 does
    // not.
    return c.gameOver && c.sheetTotal && *c.sheetTotal < ChallengeRequirements::kHermitTotal;
}

bool WheelMet(const Context& c) {
    // The 104th card is not enough; the 105th is.
    return c.cardsDealtThisGame > ChallengeRequirements::kWheelCards;
}

// Three sixes and two Kings.
bool DevilMet(const Context& c) {
    return CountValue(c, 6) > 2 && CountValue(c, 13) > 1;
}

// Five Queens, which only runes can put on the table.
bool PriestessMet(const Context& c) {
    return CountValue(c, 12) > 4 && HandRules::ScoreFiveOfAKind(c.row) > 0;
}

bool HierophantMet(const Context& c) {
    return HandRules::ScoreRoyalFlush(c.row) > 0;
}

// The position is the lookup index. A new challenge goes at its enum number with the array size
// raised; an entry left out at the end would be zero-filled and stop the build in InNumberOrder.
constexpr std::array<ChallengeRequirements::Requirement, 11> kRequirements = {{
    {C::SmallStraight, K::Base, "SmallStraight", Wrote<H::SmallStraight>},
    {C::TwoPairs, K::Base, "TwoPairs", Wrote<H::TwoPairs>},
    {C::ThreeOfAKind, K::Base, "ThreeOfAKind", Wrote<H::ThreeOfAKind>},
    {C::LargeStraight, K::Base, "LargeStraight", Wrote<H::LargeStraight>},
    {C::Flush, K::Base, "Flush", Wrote<H::Flush>},
    {C::TheLovers, K::Tarot, "TheLovers", LoversMet},
    {C::TheHermit, K::Tarot, "TheHermit", HermitMet},
    {C::TheWheel, K::Tarot, "TheWheel", WheelMet},
    {C::TheDevil, K::Tarot, "TheDevil", DevilMet},
    {C::HighPriestess, K::Tarot, "HighPriestess", PriestessMet},
    {C::TheHierophant, K::Tarot, "TheHierophant", HierophantMet},
}};

constexpr bool InNumberOrder() {
    for (size_t i = 0; i < kRequirements.size(); ++i)
        if (static_cast<size_t>(kRequirements[i].challenge) != i)
            return false;
    return true;
}
static_assert(InNumberOrder(), "a challenge's entry sits at its number");

} // namespace

std::span<const ChallengeRequirements::Requirement> ChallengeRequirements::All() {
    return kRequirements;
}

const ChallengeRequirements::Requirement* ChallengeRequirements::Find(Challenges challenge) {
    // Compared as signed, so None (-1) is turned away before the cast to an unsigned index.
    const auto n = static_cast<int32_t>(challenge);
    if (n < 0 || n >= static_cast<int32_t>(kRequirements.size()))
        return nullptr;
    return &kRequirements[static_cast<size_t>(n)];
}

bool ChallengeRequirements::IsMet(Kind kind, Challenges challenge, const Context& context) {
    const Requirement* r = Find(challenge);
    // The kind is compared before the predicate runs, so asking for Flush as a tarot challenge is
    // false whatever the row holds.
    return r && r->kind == kind && r->isMet(context);
}

const char* ChallengeRequirements::Name(Challenges challenge) {
    const Requirement* r = Find(challenge);
    return r ? r->name : "None";
}

} // namespace ms
