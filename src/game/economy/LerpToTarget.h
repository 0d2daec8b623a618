#pragma once
#include "engine/Component.h"
#include "game/input/ITappable.h"

#include <glm/vec3.hpp>

namespace ms {

class GameObject;

// Makes an object fly to a point and disappear: coins on their way to the bank, bought items leaving
// the counter, a tarot reward on its way to the player. The flight goes to where the target was when it
// started, approaching it by a fixed fraction of the remaining distance per second. A coin lying on the
// table is also a place for the cursor, whose tap sends it on its way.
class LerpToTarget : public Component, public ITappable {
public:
    float m_Speed = 1.f;
    GameObject* m_targetTransform = nullptr;
    float m_fudgeFactor = 0.01f;
    // A coin: its parent (the whole coin) goes on arrival or time-out, and it clinks as it starts.
    bool m_isChip = true;
    // A tarot reader's rune reward: its arrival collects it.
    bool m_isRune = false;
    float m_maxTime = 3.f;
    float m_timer = 0.f;
    bool m_isLerping = false;
    glm::vec3 m_targetPosition{0.f};

    void Initialize(GameObject* target);
    void StartLerp();
    void Update(float dt) override;

    // ITappable: only a coin that still lies there takes the cursor and its tap.
    bool Tap() override;
    bool LongTap() override { return false; }
    glm::vec3 Position() const override;
    bool CanFocus() const override { return m_isChip && !m_isLerping; }

private:
    void Arrive();
};

} // namespace ms
