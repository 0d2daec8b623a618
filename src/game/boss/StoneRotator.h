#pragma once
#include "engine/Component.h"
#include "engine/Random.h"

#include <glm/vec3.hpp>

namespace ms {

class Animator;

// One of the boss key's six stones: asleep, or awake and trembling about the place it was set in.
class StoneRotator : public Component {
public:
    // Scene data.
    float m_jitterDelay = 0.15f;
    Animator* m_animator = nullptr; // bool "Awake" for the art

    float m_damper = 0.f; // how far a tremble reaches
    glm::vec3 m_originalPosition{0.f};
    bool m_isSnapped = false;
    float m_jitterTimer = 0.f;

    void Awake() override;
    void Update(float dt) override;

    // Wakes the stone; true when it was asleep.
    bool Snap();
    // Asleep and still, back where it was set.
    void Reset();
    void SetDamper(float damper) { m_damper = damper; }

private:
    // The tremble's own draws: how often it draws follows the frames, so the scene's generator, which
    // decides cards, must not be the one it draws from, or the game would change with the frame rate
    // and the animation speed.
    Random m_tremble;
};

} // namespace ms
