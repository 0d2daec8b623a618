#pragma once
#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "game/ArtNames.h"

#include <array>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace ms {

// The logic-side half of the runes' "Boss" animation: while the group's animator runs, each rune
// moves towards its place in the arrangement the bool names, so picking and the cursor find it
// where the player sees it.
class RuneArrangement : public Component {
public:
    static constexpr size_t kCount = 6;

    Animator* animator = nullptr;
    std::array<GameObject*, kCount> runes{};
    std::array<glm::vec3, kCount> tablePositions{};
    std::array<glm::vec3, kCount> bossPositions{};
    float speed = 1.f;

    void Update(float dt) override {
        if (!animator || !animator->Enabled())
            return;
        const bool boss = animator->GetBool(art::kBossParam);
        for (size_t i = 0; i < kCount; ++i) {
            if (!runes[i])
                continue;
            const glm::vec3 target = boss ? bossPositions[i] : tablePositions[i];
            const glm::vec3 to = target - runes[i]->localPosition;
            const float distance = glm::length(to);
            const float step = speed * dt;
            runes[i]->localPosition =
                distance <= step ? target : runes[i]->localPosition + to * (step / distance);
        }
    }
};

} // namespace ms
