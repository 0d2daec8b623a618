/*
 * A tap plays the sound and sends the game to the sign's place; the scene's neighbour objects are
 * turned into tappables each time the cursor asks.
 */
#include "game/flow/LocationCard.h"

#include "engine/Scene.h"
#include "game/audio/SFX.h"
#include "game/input/TappableOf.h"

namespace ms {

bool LocationCard::Tap() {
    if (auto* sfx = scene().Find<SFX>())
        sfx->PlayTap();
    Activate();
    return true;
}

void LocationCard::Activate() {
    if (auto* gm = scene().Find<GameManager>())
        gm->GoToLocation(m_location);
}

bool LocationCard::CanFocus() const {
    auto* gm = scene().Find<GameManager>();
    return gm && gm->IsGameOver();
}

ITappable* LocationCard::Neighbour(GameObject* obj) const {
    return TappableOf(scene(), obj);
}

} // namespace ms
