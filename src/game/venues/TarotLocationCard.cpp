/*
 * Copies the player's tarot progress into the location card's animator; without a player or an
 * animator it changes nothing.
 */
#include "game/venues/TarotLocationCard.h"

#include "engine/Animator.h"
#include "engine/Scene.h"
#include "game/ArtNames.h"
#include "game/progress/Player.h"

namespace ms {

void TarotLocationCard::CheckStatus() {
    auto* player = scene().Find<Player>();
    if (!player || !m_animator)
        return;
    // Unlocked is only raised here and never lowered, while the pending mark below is written both
    // ways.
    if (player->HasUnlockedTarot)
        m_animator->SetBool(art::kUnlockedParam, true);
    m_animator->SetBool(art::kPendingTarotRewardParam,
                        player->HasPendingTarotReward || player->HasUnlockedTarotChallenges);
}

} // namespace ms
