/*
 * Lays the whole pile out as revealed cards, one child object per record, after having the deck
 * rebuild it unshuffled. Initialize then starts two independent routines whose waits both run from
 * that moment: one loosens the cards after half a second, the other switches on the fan animation
 * at five seconds.
 */
#include "game/cards/DeckFanout.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "game/ArtNames.h"
#include "game/cards/Card.h"
#include "game/cards/Deck.h"

#include <algorithm>

namespace ms {

void DeckFanout::Initialize() {
    auto* deck = scene().Find<Deck>();
    if (!deck)
        return;
    deck->Reset(false, false);
    std::vector<GameObject*> made;
    for (size_t i = 0; i < deck->Cards.size(); ++i) {
        const CardRef& cd = deck->Cards[i];
        if (!cd)
            continue;
        GameObject& obj =
            scene().Instantiate(m_cardTemplate, &gameObject(), cd->HumanReadableCardString(false));
        // Height follows the pile index, so an empty record leaves a gap: the card at index 10
        // sits at 0.01 either way.
        obj.localPosition = glm::vec3(0.f, kCardSpacing * static_cast<float>(i), 0.f);
        if (auto* card = obj.GetComponent<Card>()) {
            card->SetCardData(cd);
            card->Reveal();
        }
        made.push_back(&obj);
    }
    StartRoutine(SettleAsync(std::move(made)));
    StartRoutine(FanoutAsync());
}

Routine DeckFanout::SettleAsync(std::vector<GameObject*> cards) {
    // Raw pointers are held across this wait, so each is looked up among the children before it is
    // dereferenced.
    co_await WaitSeconds{kSettleDelay};
    const auto& children = gameObject().Children();
    for (GameObject* obj : cards) {
        // Cards are children of the fan; one that has gone since is not touched.
        if (std::find(children.begin(), children.end(), obj) == children.end() || obj->IsDestroying())
            continue;
        if (auto* card = obj->GetComponent<Card>()) {
            if (auto* animator = obj->GetComponent<Animator>())
                obj->RemoveComponent(animator);
            // Cleared together with the removal so the card keeps no pointer to a component that
            // is gone.
            card->m_animator = nullptr;
        }
        if (GameObject* model = obj->Child(0)) {
            const float x = scene().Rng().Range(-kJitter, kJitter);
            const float z = scene().Rng().Range(-kJitter, kJitter);
            model->localPosition += glm::vec3(x, 0.f, z);
            model->localRotation = EulerDegrees(0.f, scene().Rng().Range(-kTurnDegrees, kTurnDegrees), 0.f);
        }
    }
}

Routine DeckFanout::FanoutAsync() {
    co_await WaitSeconds{kFanoutDelay};
    if (m_animator)
        m_animator->SetBool(art::kFanoutParam, true);
}

} // namespace ms
