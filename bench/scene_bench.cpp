// Tearing objects down: closing the table or reloading it destroys every object of the scene, and a
// rebuilt draw pile destroys every card of the old one at the end of the frame. Both must stay linear
// in the number of objects, whatever the pile holds (a damaged save once asked for 200,000 cards).
// Only the destruction is timed; building the objects is not.
#include "backend/headless/HeadlessPlatform.h"
#include "engine/Scene.h"
#include "game/cards/Deck.h"
#include "rules/CardData.h"
#include "scene/TableScene.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>

namespace ms {
namespace {

// Two components a card, as a card of the visual pile has.
struct Back : Component {
    int destroyed = 0;
    void OnDestroy() override { ++destroyed; }
};
struct Front : Component {};

void AddCards(Scene& scene, GameObject& pile, int64_t count) {
    scene.Build([&] {
        for (int64_t i = 0; i < count; ++i) {
            GameObject& card = scene.CreateObject("Card", &pile);
            card.AddComponent<Back>();
            card.AddComponent<Front>();
        }
    });
}

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// The whole scene destroyed: one pile of N cards and N loose objects at the top.
void BM_SceneTeardown(benchmark::State& state) {
    HeadlessPlatform platform;
    for (auto _ : state) {
        auto scene = std::make_unique<Scene>(platform);
        AddCards(*scene, scene->CreateObject("Pile"), state.range(0));
        scene->Build([&] {
            for (int64_t i = 0; i < state.range(0); ++i)
                scene->CreateObject("Loose").AddComponent<Back>();
        });
        scene->Frame(1.f / 60.f);
        const auto start = std::chrono::steady_clock::now();
        scene.reset();
        state.SetIterationTime(Seconds(start));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SceneTeardown)
    ->RangeMultiplier(4)
    ->Range(1 << 10, 1 << 16)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// Every card of a pile destroyed at the end of one frame, as rebuilding the draw pile does.
void BM_DestroyEveryCardOfAPile(benchmark::State& state) {
    HeadlessPlatform platform;
    for (auto _ : state) {
        Scene scene(platform);
        GameObject& pile = scene.CreateObject("Pile");
        AddCards(scene, pile, state.range(0));
        scene.Frame(1.f / 60.f);
        const auto start = std::chrono::steady_clock::now();
        for (GameObject* card : pile.Children())
            scene.Destroy(card);
        scene.Frame(1.f / 60.f);
        state.SetIterationTime(Seconds(start));
        if (pile.ChildCount() != 0)
            state.SkipWithError("cards left on the pile");
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DestroyEveryCardOfAPile)
    ->RangeMultiplier(4)
    ->Range(1 << 10, 1 << 16)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// The table itself with a draw pile of 200,000 cards, closed.
void BM_TableWithAHugeDeckTeardown(benchmark::State& state) {
    for (auto _ : state) {
        HeadlessPlatform platform;
        std::unique_ptr<Scene> scene = BuildTableScene(platform);
        scene->Frame(1.f / 60.f);
        Deck& deck = scene->Get<Deck>();
        deck.Cards.clear();
        for (int64_t i = 0; i < state.range(0); ++i)
            deck.Cards.push_back(
                MakeCard(static_cast<CardData::Suits>(i % 4), 2 + static_cast<int32_t>(i % 13)));
        deck.BuildDrawPile();
        scene->Frame(1.f / 60.f);
        state.counters["objects"] = static_cast<double>(scene->ObjectCount());
        const auto start = std::chrono::steady_clock::now();
        scene.reset();
        state.SetIterationTime(Seconds(start));
    }
}
BENCHMARK(BM_TableWithAHugeDeckTeardown)
    ->Arg(200000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace
} // namespace ms
