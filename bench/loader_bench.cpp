// The data-file loaders on inputs of growing size: each must stay linear in its input, however the
// text is padded (keys the loader ignores, entries it drops, lines it keeps), so an edited or damaged
// file can slow the start by its size and no more. The fitted complexity is printed with each group.
#include "game/dialogue/ConversationAssets.h"
#include "game/localisation/LocalizationManager.h"
#include "game/scoring/ScoreSheetSCROB.h"

#include <benchmark/benchmark.h>
#include <string>

namespace ms {
namespace {

constexpr const char* kSheetLayouts =
    R"("columns": [8, 8],
  "Basic": ["Varnel", "AceHigh", "Peasant", "Royal", "ThreeOfAKind", "AllRed", "AllBlack", "UnderTen",
    "SmallStraight", "LargeStraight", "TwoPairs", "Flush", "FullHouse", "FourOfAKind", "StraightFlush", "RoyalFlush"],
  "Casino": ["Varnel", "AceHigh", "AllEvens", "AllOdds", "AllRed", "AllBlack", "UnderTen", "TwoPairs",
    "SmallStraight", "LargeStraight", "Flush", "FullHouse", "EvenFullHouse", "OddFullHouse", "FiveOfAKind", "SixOfAKind"])";

// The real layouts and N keys the loader does not know.
std::string SheetsWithExtraKeys(int64_t n) {
    std::string text = "{";
    for (int64_t i = 0; i < n; ++i)
        text += "\"note" + std::to_string(i) + "\": " + std::to_string(i) + ",\n";
    return text + kSheetLayouts + "}";
}

void BM_SheetsLoad(benchmark::State& state) {
    const std::string text = SheetsWithExtraKeys(state.range(0));
    for (auto _ : state) {
        auto layouts = ScoreSheetLayouts::Parse(text);
        if (!layouts)
            state.SkipWithError("refused");
        benchmark::DoNotOptimize(layouts);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SheetsLoad)->RangeMultiplier(4)->Range(1 << 8, 1 << 16)->Complexity(benchmark::oN);

// N entries, every other one unusable (and so reported).
std::string Conversations(int64_t n) {
    std::string text = "{\"conversations\": {";
    for (int64_t i = 0; i < n; ++i) {
        if (i > 0)
            text += ",\n";
        text += "\"m_entry" + std::to_string(i) + "\": {\"name\": \"" + (i % 2 ? "Bad name" : "Entry") +
                std::to_string(i) + "\", \"lines\": " + std::to_string(i % 40) + "}";
    }
    return text + "}}";
}

void BM_ConversationsLoad(benchmark::State& state) {
    const std::string text = Conversations(state.range(0));
    for (auto _ : state) {
        auto assets = ConversationAssets::Parse(text);
        if (!assets)
            state.SkipWithError("refused");
        benchmark::DoNotOptimize(assets);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ConversationsLoad)->RangeMultiplier(4)->Range(1 << 8, 1 << 16)->Complexity(benchmark::oN);

// A string file of N lines.
std::string StringFile(int64_t n) {
    std::string text;
    for (int64_t i = 0; i < n; ++i) {
        if (i > 0)
            text += "\r\n";
        text += "TEXT_" + std::to_string(i) + ",Line number {0} of the file";
    }
    return text;
}

void BM_StringFileLoad(benchmark::State& state) {
    const std::string text = StringFile(state.range(0));
    for (auto _ : state) {
        LocalizationManager::StringTable table;
        if (!LocalizationManager::ParseStringFile(text, &table))
            state.SkipWithError("refused");
        benchmark::DoNotOptimize(table);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_StringFileLoad)->RangeMultiplier(4)->Range(1 << 8, 1 << 16)->Complexity(benchmark::oN);

} // namespace
} // namespace ms
