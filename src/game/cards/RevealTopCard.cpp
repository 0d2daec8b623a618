/*
 * Replaces the object in child slot 0 with a new one made from the front record of the deck's
 * pile. Reveal tests the conditions up front, and RevealAsync works across two frame waits,
 * checking the pile again after the first and its own card after the second.
 */
#include "game/cards/RevealTopCard.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "game/ArtNames.h"
#include "game/cards/Card.h"
#include "game/cards/Deck.h"
#include "game/progress/Player.h"

#include <algorithm>

namespace ms {

void RevealTopCard::Reveal() {
    auto* player = scene().Find<Player>();
    auto* deck = scene().Find<Deck>();
    if (!player || !player->HasTopCardLens() || gameObject().ChildCount() == 0 || !deck ||
        deck->Cards.empty() || !gameObject().ActiveInHierarchy())
        return;
    StartRoutine(RevealAsync());
}

Routine RevealTopCard::RevealAsync() {
    co_await WaitNextFrame{};
    auto* deck = scene().Find<Deck>();
    if (!deck || deck->Cards.empty() || !deck->Cards.front())
        co_return;
    const CardRef top = deck->Cards.front();
    GameObject& obj = scene().Instantiate(m_card, nullptr, "Revealed: " + top->HumanReadableCardString(true));
    Card* card = obj.GetComponent<Card>();
    if (card)
        card->SetCardData(top);
    // Fetched before the new card is parented, because that card then takes slot 0 itself. The
    // height builds on the old one: 0.010 becomes 0.015.
    GameObject* previous = gameObject().Child(0);
    float height = 0.f;
    if (previous) {
        height = previous->localPosition.y + kHeightStep;
        scene().Destroy(previous);
    }
    obj.SetParent(&gameObject(), false);
    obj.SetSiblingIndex(0);
    obj.localPosition = glm::vec3(0.f, height, 0.f);

    co_await WaitNextFrame{};
    // A later reveal may have replaced this card already; only a child of ours is still alive.
    const auto& children = gameObject().Children();
    if (std::find(children.begin(), children.end(), &obj) == children.end() || obj.IsDestroying())
        co_return;
    if (GameObject* second = obj.Child(1))
        if (auto* animator = second->GetComponent<Animator>())
            animator->SetBool(art::kTopCardParam, true);
    // `card` belongs to `obj`, so it may be used only after the check above has found `obj` alive.
    if (card)
        card->SetXRayCard();
}

} // namespace ms
