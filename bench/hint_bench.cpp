// The barkeep's hint: one expected-score search over the remaining deck, as a long press on the deal
// button asks for it. It has to answer on a phone within a frame or two of the press, so a desktop
// should take well under a tenth of a second for the hardest case, two deals to go on a fresh sheet.
#include "rules/DeckOrder.h"
#include "rules/HoldSearch.h"

#include <benchmark/benchmark.h>
#include <random>

namespace {

using ms::CardRef;
using ms::HandTypes;
using ms::HoldSearch;

class BenchRandom {
public:
    explicit BenchRandom(uint64_t seed) : m_engine(seed) {}
    int Range(int min, int max) { return std::uniform_int_distribution<int>(min, max - 1)(m_engine); }

private:
    std::mt19937_64 m_engine;
};

// A table after the first deal of a hand: five cards, the rest of a shuffled deck as the pile, the
// basic sheet's sixteen rows open.
HoldSearch::Table FreshSheet(uint64_t seed, int32_t dealsLeft, size_t openRows) {
    HoldSearch::Table t;
    std::vector<CardRef> deck = ms::DeckOrder::StandardDeck();
    BenchRandom random(seed);
    ms::DeckOrder::Shuffle(deck, random);
    for (int32_t s = 0; s < HoldSearch::kSlots; ++s) {
        t.cards.push_back(deck[static_cast<size_t>(s)]);
        t.slotOf.push_back(s);
    }
    t.pile.assign(deck.begin() + HoldSearch::kSlots, deck.end());
    t.refill = ms::DeckOrder::StandardDeck();
    t.dealsLeft = dealsLeft;
    const HandTypes rows[] = {
        HandTypes::Varnel,        HandTypes::AceHigh,   HandTypes::Peasant,      HandTypes::Royal,
        HandTypes::SmallStraight, HandTypes::TwoPairs,  HandTypes::ThreeOfAKind, HandTypes::LargeStraight,
        HandTypes::Flush,         HandTypes::FullHouse, HandTypes::FourOfAKind,  HandTypes::StraightFlush,
        HandTypes::RoyalFlush,    HandTypes::AllRed,    HandTypes::AllBlack,     HandTypes::UnderTen};
    for (size_t i = 0; i < openRows && i < std::size(rows); ++i)
        t.openRows.push_back(rows[i]);
    for (auto& p : t.par)
        p = 20;
    return t;
}

void BM_Hint(benchmark::State& state) {
    const HoldSearch::Table table =
        FreshSheet(7, static_cast<int32_t>(state.range(0)), static_cast<size_t>(state.range(1)));
    uint64_t seed = 1;
    for (auto _ : state)
        benchmark::DoNotOptimize(HoldSearch::Advise(table, HoldSearch::Budget{}, seed++));
    state.SetLabel(std::to_string(state.range(0)) + " deals left, " + std::to_string(state.range(1)) +
                   " open rows");
}
BENCHMARK(BM_Hint)->Args({2, 16})->Args({1, 16})->Args({2, 4})->Unit(benchmark::kMillisecond);

} // namespace
