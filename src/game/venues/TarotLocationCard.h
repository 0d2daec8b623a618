#pragma once
#include "engine/Component.h"

namespace ms {

class Animator;

// The look of the tarot reader's sign: "Unlocked" once the invitation is bought, "PendingTarotReward"
// while a rune waits at her table or new challenges are on offer.
class TarotLocationCard : public Component {
public:
    Animator* m_animator = nullptr;
    void CheckStatus();
};

// The look of the casino's sign: "Unlocked" once the invitation is bought (never taken back).
class CasinoLocationCard : public Component {
public:
    Animator* m_animator = nullptr;
    void CheckStatus();
};

} // namespace ms
