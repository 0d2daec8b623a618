#pragma once
#include "engine/Scene.h"

namespace ms {

// The boss encounter's status; many parts of the game behave differently during the fight.
class DebugBoss : public Manager<DebugBoss> {
public:
    enum class BossStatus : int32_t { Inactive = 0, PhaseOne = 1, PhaseTwo = 2 };
    BossStatus CurrentStatus = BossStatus::Inactive;

    // The encounter's entry point, from the Elder Flush button. The fight itself is not in this
    // build: the table stays as it is and the log says so.
    void StartCombat() {
        if (CurrentStatus != BossStatus::Inactive)
            return;
        scene().LogLine("StartCombat: the boss encounter is not in this build");
    }

    static BossStatus StatusOf(const Scene& scene) {
        auto* b = scene.Find<DebugBoss>();
        return b ? b->CurrentStatus : BossStatus::Inactive;
    }
};

} // namespace ms
