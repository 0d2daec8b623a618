// Hand evaluation: every row of the sheet is re-evaluated after each deal, and the luck rune tries
// 52 candidate cards against every row, so one hand's 26 types must stay cheap.
#include "rules/HandRules.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <random>
#include <vector>

namespace {

using ms::CardData;
using ms::CardRef;
using ms::HandRules;

// The rules take any source with Range(min, max) over [min, max); the bench links the rules alone.
class HandRandom {
public:
    explicit HandRandom(uint64_t seed) : m_engine(seed) {}
    int Range(int min, int max) { return std::uniform_int_distribution<int>(min, max - 1)(m_engine); }

private:
    std::mt19937_64 m_engine;
};

// A pool of random hands with gold modifiers on some cards, and more pairs and runs than a fair
// deal gives, so the deeper branches of the rules run too.
std::vector<std::vector<CardRef>> MakeHands(int cards, int count) {
    HandRandom rng(42);
    std::vector<std::vector<CardRef>> hands;
    for (int h = 0; h < count; ++h) {
        std::vector<CardRef> hand;
        for (int i = 0; i < cards; ++i) {
            auto c = std::make_shared<CardData>();
            c->Randomize(rng);
            if (rng.Range(0, 3) == 0)
                c->Value = rng.Range(2, 7);
            if (rng.Range(0, 4) == 0)
                c->ScoreModifier = rng.Range(1, 4);
            hand.push_back(c);
        }
        hands.push_back(std::move(hand));
    }
    return hands;
}

// All 26 types in the one pass the sheet's rows and the luck draw use.
void BM_AllTypes(benchmark::State& state) {
    const auto hands = MakeHands(static_cast<int>(state.range(0)), 1024);
    size_t i = 0;
    for (auto _ : state) {
        const auto& hand = hands[i++ & 1023];
        benchmark::DoNotOptimize(HandRules::CalculateScores(hand));
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_AllTypes)->Arg(5)->Arg(6);

// The same 26 types evaluated one by one, for comparison.
void BM_AllTypesOneByOne(benchmark::State& state) {
    const auto hands = MakeHands(static_cast<int>(state.range(0)), 1024);
    size_t i = 0;
    for (auto _ : state) {
        const auto& hand = hands[i++ & 1023];
        int64_t total = 0;
        for (int32_t t = 0; t < HandRules::kHandTypeCount; ++t)
            total += HandRules::CalculateScore(static_cast<HandRules::HandTypes>(t), hand);
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_AllTypesOneByOne)->Arg(5)->Arg(6);

void BM_OneType(benchmark::State& state) {
    const auto hands = MakeHands(static_cast<int>(state.range(1)), 1024);
    const auto type = static_cast<HandRules::HandTypes>(state.range(0));
    size_t i = 0;
    for (auto _ : state) {
        const auto& hand = hands[i++ & 1023];
        benchmark::DoNotOptimize(HandRules::CalculateScore(type, hand));
    }
    state.SetLabel(HandRules::HandTypeName(type));
}
BENCHMARK(BM_OneType)
    ->Args({static_cast<int>(HandRules::HandTypes::Varnel), 5})
    ->Args({static_cast<int>(HandRules::HandTypes::FullHouse), 5})
    ->Args({static_cast<int>(HandRules::HandTypes::FullHouse), 6})
    ->Args({static_cast<int>(HandRules::HandTypes::RoyalFlush), 5})
    ->Args({static_cast<int>(HandRules::HandTypes::RoyalFlush), 6});

} // namespace
