#include "backend/headless/HeadlessPlatform.h"
#include "engine/PhysicsWorld.h"
#include "engine/RigidBody.h"
#include "engine/Scene.h"

#include <benchmark/benchmark.h>

namespace ms {
namespace {

// A frame of the coins' physics with N discs in the air and on the cloth, knocking each other about:
// the worst the table sees is a hundred coins spilled at game over.
void BM_FrameOfSpilledCoins(benchmark::State& state) {
    HeadlessPlatform platform;
    Scene scene(platform);
    std::vector<RigidBody*> bodies;
    scene.Build([&] {
        auto& world = scene.CreateObject("coins");
        world.AddComponent<PhysicsWorld>();
        for (int64_t i = 0; i < state.range(0); ++i) {
            auto& disc = scene.CreateObject("coin", &world);
            disc.localPosition = {static_cast<float>(i % 10) * 0.3f, 0.5f + static_cast<float>(i) * 0.01f,
                                  static_cast<float>(i / 10) * 0.3f};
            auto& body = disc.AddComponent<RigidBody>();
            body.radius = 0.24f;
            body.halfThickness = 0.025f;
            body.boundsMin = {-8.f, -4.f};
            body.boundsMax = {2.f, 4.f};
            bodies.push_back(&body);
        }
    });
    int64_t frames = 0;
    for (auto _ : state) {
        // Every second the coins are thrown again, so the frames measured are frames of a spill.
        if (frames++ % 60 == 0)
            for (RigidBody* b : bodies) {
                b->WakeUp();
                b->AddForce({600.f, 700.f, static_cast<float>(frames % 7) * 40.f - 120.f});
                b->AddTorque({0.3f, 0.1f, 0.2f});
            }
        scene.Frame(1.f / 60.f);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameOfSpilledCoins)->Arg(30)->Arg(100);

} // namespace
} // namespace ms
