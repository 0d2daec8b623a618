#pragma once
#include "engine/Event.h"
#include "engine/Scene.h"
#include "game/input/ITappable.h"

namespace ms {

// The deal button on the table.
class DealHitTarget : public Component, public ITappable {
public:
    static constexpr int32_t kCasinoGamePrice = 50;

    void Start() override;

    bool Tap() override;
    bool LongTap() override { return false; }
    glm::vec3 Position() const override { return gameObject().WorldPosition(); }
    bool CanFocus() const override;
    ITappable* Left() const override { return DecrementRuneInPhaseOne(); }
    ITappable* Up() const override { return DecrementRuneInPhaseOne(); }

private:
    // The boss's first phase puts the lower rune next to the deal button.
    ITappable* DecrementRuneInPhaseOne() const;

    Subscription m_handScoredSub;
};

} // namespace ms
