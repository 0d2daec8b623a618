#pragma once
#include "engine/Component.h"

namespace ms {

class Animator;

// The look of the tarot reader's location card: unlocked once the invitation is bought, and marked
// while a reward waits or a new tarot challenge can be taken.
class TarotLocationCard : public Component {
public:
    Animator* m_animator = nullptr; // bools "Unlocked" and "PendingTarotReward"

    void CheckStatus();
};

} // namespace ms
