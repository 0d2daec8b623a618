/*
 * Fills the "tarot" object of the state line from the scene's Player and TarotManager; every key
 * is written even when either is missing.
 */
#include "play/TarotDump.h"

#include "engine/Scene.h"
#include "game/cards/Card.h"
#include "game/flow/GameManager.h"
#include "game/progress/Player.h"
#include "game/venues/TarotManager.h"
#include "rules/TarotReadings.h"

namespace ms {

void DumpTarot(Scene& scene, nlohmann::ordered_json& j) {
    using nlohmann::ordered_json;
    auto* player = scene.Find<Player>();
    auto* tarot = scene.Find<TarotManager>();
    const auto next = player ? player->GetNextTarot() : CardData::Challenges::TheLovers;
    const auto* reading = TarotReadings::ChallengeReadingFor(next);
    ordered_json t;
    t["next"] = reading ? GameManager::ChallengeName(static_cast<int32_t>(next)) : std::string("None");
    t["price"] = reading ? reading->price : TarotReadings::kPlainReadingPrice;
    t["showingReward"] = tarot && tarot->m_showingRune;
    // A reward on show hides the offer, so "onOffer" and "showingReward" are never both true.
    t["onOffer"] = tarot && tarot->m_canBuy && !tarot->m_showingRune;
    // The pointer tests must come first: && stops at the first false, and the card lookup below
    // relies on faceUp having proved both pointers non-null.
    const bool faceUp =
        tarot && tarot->IsRevealed() && tarot->m_card && tarot->m_card->gameObject().ActiveSelf();
    t["faceUp"] = faceUp;
    const CardRef card = faceUp ? tarot->m_card->GetCardData() : nullptr;
    const TarotReadings::Face* face = card ? TarotReadings::FaceAt(TarotReadings::FaceOf(*card)) : nullptr;
    // A default-built ordered_json is null, which keeps the key present without a face.
    t["card"] = face ? ordered_json(face->nameKey) : ordered_json();
    j["tarot"] = t;
}

} // namespace ms
