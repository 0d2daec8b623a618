#pragma once
#include "engine/Scene.h"

namespace ms {

// The boss encounter's status; many parts of the game behave differently during the fight.
class DebugBoss : public Manager<DebugBoss> {
public:
    enum class BossStatus : int32_t { Inactive = 0, PhaseOne = 1, PhaseTwo = 2 };
    BossStatus CurrentStatus = BossStatus::Inactive;

    static BossStatus StatusOf(const Scene& scene) {
        auto* b = scene.Find<DebugBoss>();
        return b ? b->CurrentStatus : BossStatus::Inactive;
    }
};

} // namespace ms
