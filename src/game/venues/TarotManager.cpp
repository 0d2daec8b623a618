#include "game/venues/TarotManager.h"

#include "game/flow/GameManager.h"
#include "game/progress/Player.h"

namespace ms {

void TarotManager::UpdateTarotCard() {
    auto* player = scene().Find<Player>();
    if (player && player->HasUnlockedTarotChallenges) {
        player->HasUnlockedTarotChallenges = false;
        if (auto* gm = scene().Find<GameManager>())
            gm->CheckTarotStatus();
    }
}

} // namespace ms
