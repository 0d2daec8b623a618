/*
 * Shows a completed challenge's card together with the picture it leaves behind, then burns the
 * card away after a delay. TriggerAnimation fills both pictures and activates the object before it
 * starts DestroyAfterDelay. The handle in m_burn lets a new trigger, or Hide, stop a burn that is
 * still pending.
 */
#include "game/venues/TarotCardAnimator.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "game/ArtNames.h"
#include "game/audio/SFX.h"
#include "game/cards/Card.h"
#include "rules/TarotReadings.h"

#include <memory>

namespace ms {

namespace {

// The challenge that entry 0 of m_newCardSprite belongs to: the challenge two after TheLovers
// reads entry 2.
constexpr int32_t kFirstTarotChallenge = static_cast<int32_t>(CardData::Challenges::TheLovers);

// A picture shows its "_MainTex"; a card's face its "_CardFront".
void ShowPicture(MeshRenderer* image, const std::string& texture) {
    if (image && image->material)
        image->material->SetTexture(image->mesh == art::kSprite ? art::kMainTexProp : art::kCardFrontProp,
                                    texture);
}

// The Card may sit on the face object itself or on one of its ancestors, so the walk starts at the
// face and climbs until there is no parent left.
Card* CardOf(GameObject& face) {
    for (GameObject* o = &face; o; o = o->Parent())
        if (auto* card = o->GetComponent<Card>())
            return card;
    return nullptr;
}

} // namespace

void TarotCardAnimator::TriggerAnimation(int32_t challenge) {
    // Both indices are worked out in 64 bits, so an extreme challenge number cannot wrap round
    // into a valid one.
    const int64_t front = int64_t{challenge} + TarotReadings::kChallengeFaceOffset;
    const int64_t left = int64_t{challenge} - kFirstTarotChallenge;
    // A challenge without an entry in both lists leaves everything as it was, a pending burn
    // included.
    if (front >= static_cast<int64_t>(m_tarotFronts.size()) || left < 0 ||
        left >= static_cast<int64_t>(m_newCardSprite.size()))
        return;
    // The burning card is a card of her deck: shown as that challenge's, it prints its name too.
    if (Card* card = m_cardFrontImage ? CardOf(m_cardFrontImage->gameObject()) : nullptr)
        card->SetCardData(std::make_shared<CardData>(static_cast<CardData::Challenges>(challenge)));
    ShowPicture(m_cardFrontImage, m_tarotFronts[static_cast<size_t>(front)]);
    ShowPicture(m_newCardFrontImage, m_newCardSprite[static_cast<size_t>(left)]);
    gameObject().SetActive(true);
    // Laid down whole again: a burn from an earlier reward is over.
    if (m_animator) {
        m_animator->SetBool(art::kRevealParam, false);
        m_animator->SetBool(art::kRevealParam, true);
    }
    // The earlier delay must not run out on the card just laid down.
    m_burn.Stop();
    m_burn = StartRoutine(DestroyAfterDelay(m_destroyDelay));
}

// A delay of zero or less goes straight to the burn without a wait.
Routine TarotCardAnimator::DestroyAfterDelay(double delay) {
    if (delay > 0.0)
        co_await WaitSeconds{delay};
    if (m_animator)
        m_animator->SetTrigger(art::kDestroyParam);
    if (auto* sfx = scene().Find<SFX>())
        sfx->PlayFlame();
}

void TarotCardAnimator::Hide() {
    // Stopped before the object is hidden, so a pending burn does not sound its flame for a card
    // already off the table.
    m_burn.Stop();
    gameObject().SetActive(false);
}

} // namespace ms
