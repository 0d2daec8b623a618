#pragma once
#include "engine/Component.h"
#include "engine/Scene.h"
#include "game/progress/Player.h"
#include "game/venues/TarotCardAnimator.h"
#include "game/venues/TarotManager.h"

namespace ms {

// The scene's binding of the burning card to the tarot reader's table: when she lays a reward out,
// the card of the challenge that earned it burns away from over it; once the reward is gone, so are
// the card's remains.
class TarotRewardBinding : public Component {
public:
    TarotManager* tarot = nullptr;
    TarotCardAnimator* burn = nullptr;

    void Update(float) override {
        if (!tarot || !burn)
            return;
        const bool showing = tarot->m_showingRune;
        if (showing && !m_wasShowing) {
            // The reward is for the challenge done last, the one before the next tarot.
            auto* player = scene().Find<Player>();
            if (player)
                burn->TriggerAnimation(static_cast<int32_t>(player->GetNextTarot()) - 1);
        } else if (!showing && m_wasShowing) {
            burn->Hide();
        }
        m_wasShowing = showing;
    }

private:
    bool m_wasShowing = false;
};

} // namespace ms
