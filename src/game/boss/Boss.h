#pragma once
#include "engine/Event.h"
#include "engine/Routine.h"
#include "engine/Scene.h"

#include <cstdint>

namespace ms {

class Animator;
class BossCard;
class HealthBar;
class StepGlitch;

// The boss at the table. In phase one it demands a hand (the boss hand) after every deal that finds
// none out; scoring it strikes the boss, and a demand left to corrupt refuses the next deal and burns
// the row. At zero health phase one gives way to the boss card; at zero again the fight is won.
class Boss : public Manager<Boss> {
public:
    // A refused deal: the cards burn this far apart, then the fresh row comes this much later.
    static constexpr double kBurnInterval = 0.15;
    static constexpr double kAfterBurn = 0.75;
    static constexpr double kFreshRowDelay = 0.5;
    static constexpr double kShakeSeconds = 0.15;
    // The fight is lost once this many cards have burnt.
    static constexpr int32_t kDestroyedCardsToLose = 41;
    // The phase-two sequence's pauses, in order.
    static constexpr double kPhaseTwoSettle = 0.5;
    static constexpr double kPhaseTwoDrain = 1.5;
    static constexpr double kPhaseTwoUnselect = 0.5;
    static constexpr double kPhaseTwoRefill = 2.0;
    static constexpr double kPhaseTwoRunes = 0.5;
    static constexpr double kPhaseTwoDealt = 1.0;
    static constexpr double kPhaseTwoCardShown = 1.0;
    // The first ten hand types are the ones it demands.
    static constexpr int32_t kDemandedTypes = 10;
    static constexpr int32_t kMinGlitchSteps = 3;
    static constexpr int32_t kMaxGlitchSteps = 6; // excluded

    // Scene data.
    Template m_bossHandTypeTemplate;
    GameObject* m_boss = nullptr; // the figure; a boss hand is held under it
    HealthBar* m_healthBar = nullptr;
    Animator* m_animator = nullptr; // triggers "Damage" and "Death"
    BossCard* m_bossCard = nullptr;

    // The boss hand out now, through its corruption; none while no hand is out.
    StepGlitch* m_handType = nullptr;

    void Start() override;

    // A negative `damage` heals. At zero health phase one becomes phase two, and phase two is won.
    void DealDamage(int32_t damage);
    // Asked before every deal the player asks for: false refuses it and burns the row.
    bool CanDeal();
    // Whether CanDeal would refuse now, without refusing.
    bool RefusesDeal() const;
    void SpawnHand();
    void DespawnHand();
    // The boss hand's object, for the runes' neighbours; none while no hand is out.
    GameObject* GetBossHandType() const { return m_handObject; }
    void HideBossCard();
    void ShowHealthBar(bool show);
    void Death();
    int32_t GetHealth() const;

    Routine CleanupDestroyedCardsAndDeal();
    Routine StartPhaseTwoAsync();

private:
    void OnCardsDealt();
    GameObject* m_handObject = nullptr;
    Subscription m_cardsDealtSub;
};

} // namespace ms
