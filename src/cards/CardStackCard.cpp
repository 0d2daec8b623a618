/*
 * At the casino, gives the card's back mesh a material of its own with the casino's backer and
 * mask textures.
 */
#include "cards/CardStackCard.h"

#include "game/GameManager.h"
#include "platform/Material.h"
#include "platform/MeshRenderer.h"
#include "scene/ArtNames.h"

namespace ms {

void CardStackCard::Start() {
    auto* gm = scene().Find<GameManager>();
    if (!gm || !gm->IsAtCasino() || !m_backMeshRenderer)
        return;
    // The textures go onto a clone, or a blank material when no base is set.
    auto back = m_baseCardBackMaterial ? m_baseCardBackMaterial->Clone() : std::make_shared<Material>();
    back->SetTexture(art::kCardFrontProp, m_casinoCardBacker);
    back->SetTexture(art::kCardBaseProp, m_casinoCardBacker);
    back->SetTexture(art::kCardMaskProp, m_casinoCardMask);
    m_backMeshRenderer->material = back;
}

} // namespace ms
