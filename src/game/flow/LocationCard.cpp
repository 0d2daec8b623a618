#include "game/flow/LocationCard.h"

#include "engine/Scene.h"
#include "game/audio/SFX.h"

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
    if (!obj || !scene().Alive(obj) || !obj->ActiveInHierarchy())
        return nullptr;
    for (const auto& c : obj->Components())
        if (auto* t = dynamic_cast<ITappable*>(c.get()); t && !c->IsRemoved())
            return t;
    return nullptr;
}

} // namespace ms
