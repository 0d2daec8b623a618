/*
 * Swaps the back material of a stack card for the casino's textures when the scene starts there.
 */
#include "game/cards/CardStackCard.h"

#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "game/ArtNames.h"
#include "game/flow/GameManager.h"

namespace ms {

void CardStackCard::Start() {
    auto* gm = scene().Find<GameManager>();
    if (!gm || !gm->IsAtCasino() || !m_backMeshRenderer)
        return;
    // A clone is changed, so other cards that share the base material keep their look.
    auto back = m_baseCardBackMaterial ? m_baseCardBackMaterial->Clone() : std::make_shared<Material>();
    back->SetTexture(art::kCardFrontProp, m_casinoCardBacker);
    back->SetTexture(art::kCardBaseProp, m_casinoCardBacker);
    back->SetTexture(art::kCardMaskProp, m_casinoCardMask);
    m_backMeshRenderer->material = back;
}

} // namespace ms
