#include "game/venues/CasinoLocationCard.h"

#include "engine/Animator.h"
#include "engine/Scene.h"
#include "game/ArtNames.h"
#include "game/progress/Player.h"

namespace ms {

void CasinoLocationCard::CheckStatus() {
    auto* player = scene().Find<Player>();
    // Never set back: the casino stays open once its invitation is bought.
    if (player && m_animator && player->HasUnlockedCasino)
        m_animator->SetBool(art::kUnlockedParam, true);
}

} // namespace ms
