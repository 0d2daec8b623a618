/*
 * Writes the boss fight's state under the same keys whether or not a fight is on: without a boss
 * the health is 0, without a demand the hand is null, and without a boss card the layers read as
 * the full count.
 */
#include "play/BossDump.h"

#include "engine/Scene.h"
#include "game/boss/Boss.h"
#include "game/boss/BossCard.h"
#include "game/boss/BossHandType.h"
#include "game/boss/BossKey.h"
#include "game/boss/DebugBoss.h"
#include "game/boss/StoneRotator.h"
#include "game/scoring/HandScorer.h"

namespace ms {

void DumpBoss(Scene& scene, nlohmann::ordered_json& j) {
    using nlohmann::ordered_json;
    auto* boss = scene.Find<Boss>();
    GameObject* handObject = boss ? boss->GetBossHandType() : nullptr;
    // The boss may still hold a pointer to a hand object that is gone, so Alive is asked before
    // its component is read.
    auto* hand = handObject && scene.Alive(handObject) ? handObject->GetComponent<BossHandType>() : nullptr;
    auto* card = scene.Find<BossCard>();
    j["boss"] = {{"status", DebugBoss::StatusName(DebugBoss::StatusOf(scene))},
                 {"health", boss ? boss->GetHealth() : 0},
                 {"handType", hand && hand->HasDemand()
                                  ? ordered_json(HandScorer::HandTypeName(hand->m_handType))
                                  : ordered_json()},
                 {"layers", card ? card->LayersLeft() : BossCard::kLayerCount}};
    // Stays 0 without a boss key. Empty entries are skipped, so two snapped stones, one resting
    // and one empty entry give 2.
    int awake = 0;
    if (auto* key = scene.Find<BossKey>())
        for (const StoneRotator* stone : key->m_stones)
            awake += stone && stone->m_isSnapped ? 1 : 0;
    j["stonesAwake"] = awake;
}

} // namespace ms
