#pragma once
#include "engine/Event.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "game/runes/Rune.h"

#include <array>

namespace ms {

class Animator;

// The six card-changing runes: which one is armed, the card-tap gate while it waits for its card,
// the charges (saved with the player) and the runes' arrangement for the boss encounter.
class RuneManager : public Manager<RuneManager> {
public:
    static constexpr int32_t kRuneCount = Rune::kModifierCount;
    // After every disarm card taps change the selection again this much later.
    static constexpr double kReopenCardTapsDelay = 0.25;
    // Leaving the boss layout, the group's animation runs this long before it is switched off.
    static constexpr double kBossLayoutSettleDelay = 2.0;

    Event<> UsingRune;
    Event<> UsedRune;
    Event<> RunesExhausted;

    Rune* ActiveRune = nullptr;
    // Card taps may change card selection; false while a rune waits for its target card.
    bool CanTapCard = true;
    bool RedRunes = false;
    bool CanTapRunes = true;

    // Scene values: the six runes in Modifiers order, and the animation that arranges the group.
    Rune* m_redrawRune = nullptr;
    Rune* m_incrementRune = nullptr;
    Rune* m_decrementRune = nullptr;
    Rune* m_joinRune = nullptr;
    Rune* m_splitRune = nullptr;
    Rune* m_suitRune = nullptr;
    Animator* m_animator = nullptr;

    void Start() override;

    bool StartUsingRune(Rune* rune);
    void DoneUsingRune(bool didUse);
    void CancelRune();
    // Every rune gets its charge.
    void Reset();
    // Every rune loses its charge.
    void Deactivate();
    void ArrangeForBoss(bool boss);

    bool HasActiveRune() const { return ActiveRune != nullptr; }
    // Whether any owned rune still holds its charge.
    bool HasAvailableRunes() const;
    // Per rune, in Modifiers order: owned and charged. Saved with the player.
    std::array<bool, kRuneCount> GetRuneCharges() const;
    // A saved game gives back the charges it had; runes saved without one keep what they have.
    void RestoreRuneCharges(const std::array<bool, kRuneCount>& charges);

    Rune* GetRune(Rune::Modifiers modifier) const;
    bool IsOwned(Rune::Modifiers modifier) const;
    // The runes' scene objects, for explicit cursor neighbours.
    GameObject* GetRedrawRune() const;
    GameObject* GetIncrementRune() const;
    GameObject* GetDecrement() const;
    GameObject* GetJoinRune() const;
    GameObject* GetSplit() const;
    GameObject* GetSuitRune() const;

    // The hint line follows the armed rune: what to tap next, cleared once no rune is armed.
    void ShowHint();

protected:
    void OnAwake() override;

private:
    std::array<Rune*, kRuneCount> Runes() const;
    void ShowOwnedRunes();
    Routine ReopenCardTapsAfterDelay(bool didUse);
    Routine SettleBossLayoutAfterDelay();

    std::array<Subscription, 5> m_subs;
    RoutineHandle m_settle;
};

} // namespace ms
