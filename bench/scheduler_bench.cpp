#include "backend/headless/HeadlessPlatform.h"
#include "engine/Scene.h"

#include <benchmark/benchmark.h>

namespace ms {
namespace {

struct Owner : Component {};

Routine Ticker(int* ticks) {
    for (;;) {
        ++*ticks;
        co_await WaitNextFrame{};
    }
}

Routine Timed(int* done, double seconds) {
    co_await WaitSeconds{seconds};
    ++*done;
}

// One frame with N routines that each resume every frame.
void BM_FrameWithRunningRoutines(benchmark::State& state) {
    HeadlessPlatform platform;
    Scene scene(platform);
    auto& owner = scene.CreateObject("o").AddComponent<Owner>();
    int ticks = 0;
    for (int64_t i = 0; i < state.range(0); ++i)
        owner.StartRoutine(Ticker(&ticks));
    for (auto _ : state)
        scene.Frame(1.f / 60.f);
    benchmark::DoNotOptimize(ticks);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithRunningRoutines)->Arg(16)->Arg(256);

// Starting a routine that waits, and the frame that finishes it: the deal's card-by-card pattern.
void BM_StartAndFinishTimedRoutine(benchmark::State& state) {
    HeadlessPlatform platform;
    Scene scene(platform);
    auto& owner = scene.CreateObject("o").AddComponent<Owner>();
    int done = 0;
    for (auto _ : state) {
        owner.StartRoutine(Timed(&done, 0.0));
        scene.Frame(1.f / 60.f);
    }
    benchmark::DoNotOptimize(done);
}
BENCHMARK(BM_StartAndFinishTimedRoutine);

} // namespace
} // namespace ms
