#pragma once
#include "engine/Event.h"
#include "engine/Scene.h"
#include "game/input/ITappable.h"

namespace ms {

class GameManager;

// The deal button on the table.
class DealHitTarget : public Component, public ITappable {
public:
    static constexpr int32_t kCasinoGamePrice = 50;

    void Start() override;

    bool Tap() override;
    // Whether a tap now would do anything (for scripted play).
    bool TapWouldAct() const;
    // The player is at a table that deals (the poker table or the casino's), where the button is seen.
    bool AtPlayingTable() const;
    // Held this long, a press on the button asks the barkeep's hint instead of dealing.
    float m_longPress = kLongPressSeconds;
    static constexpr float kLongPressSeconds = 0.6f;
    // The barkeep's hint (HintAdvisor); false when none can be given now.
    bool LongTap() override;
    glm::vec3 Position() const override { return gameObject().WorldPosition(); }
    bool CanFocus() const override;
    ITappable* Left() const override { return DecrementRuneInPhaseOne(); }
    ITappable* Up() const override { return DecrementRuneInPhaseOne(); }

private:
    // The boss's first phase puts the lower rune next to the deal button.
    ITappable* DecrementRuneInPhaseOne() const;

    static bool SellsCasinoGame(const GameManager& gm);
    bool DealsFromTable(const GameManager& gm) const;
    Subscription m_handScoredSub;
};

} // namespace ms
