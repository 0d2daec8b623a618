#pragma once
#include "backend/headless/HeadlessPlatform.h"
#include "engine/Scene.h"

#include <memory>

namespace ms::test {

// A bare scene on the headless backend, stepped in 1/60 s frames.
struct BareScene {
    HeadlessPlatform platform;
    std::unique_ptr<Scene> scene = std::make_unique<Scene>(platform);
    static constexpr float kFrame = 1.f / 60.f;

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            scene->Frame(kFrame);
    }
};

} // namespace ms::test
