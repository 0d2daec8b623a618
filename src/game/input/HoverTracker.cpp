/*
 * Finds the object under the mouse that would answer a click now and keeps its id and name, or 0
 * and an empty name for none. Update stores what FindHovered returns, which looks on the canvas
 * first and then on the table, where the component on the object hit decides whether it counts.
 */
#include "game/input/HoverTracker.h"

#include "engine/UI.h"
#include "game/cards/Card.h"
#include "game/economy/LerpToTarget.h"
#include "game/input/CardCollider.h"
#include "game/input/DealHitTarget.h"
#include "game/input/InputManager.h"
#include "game/input/PlimsyCube.h"
#include "game/runes/Rune.h"
#include "game/runes/RuneManager.h"
#include "game/venues/SlotMachine.h"
#include "game/venues/TarotManager.h"

namespace ms {

void HoverTracker::Update(float) {
    GameObject* hovered = FindHovered();
    m_hovered = hovered ? hovered->Id() : 0;
    m_name = hovered ? hovered->name : std::string();
    // A card is named by its card object ("8 of Diamonds"), not by its face's.
    if (hovered)
        if (auto* collider = hovered->GetComponent<CardCollider>(); collider && collider->GetCard())
            m_name = collider->GetCard()->gameObject().name;
}

GameObject* HoverTracker::FindHovered() const {
    const InputState& input = scene().Input();
    if (!input.mouseOver)
        return nullptr;
    const glm::vec2 p = input.pointerPosition;
    // The canvas lies over the table: a widget under the mouse hides what is beneath it.
    if (UIRect* rect = scene().UI().HitTest(p)) {
        // A widget that is hit ends the search even when it gives nothing: a button that is not
        // interactable returns null, not the table object beneath it. An inactive button still
        // leaves the press area on the same object to be tried.
        GameObject& obj = rect->gameObject();
        auto* button = obj.GetComponent<Button>();
        if (button && button->IsActiveAndEnabled())
            return button->interactable ? &obj : nullptr;
        auto* area = obj.GetComponent<PressArea>();
        return area && area->IsActiveAndEnabled() ? &obj : nullptr;
    }
    auto* input_ = scene().Find<InputManager>();
    if (!input_ || !input_->IsListening())
        return nullptr;
    GameObject* hit = input_->FirstHit(p);
    if (!hit)
        return nullptr;
    // The first component that matches decides, so a deal button that would not act returns null
    // without the later tests.
    if (auto* deal = hit->GetComponent<DealHitTarget>())
        return deal->TapWouldAct() ? hit : nullptr;
    if (hit->GetComponent<Rune>()) {
        auto* runes = scene().Find<RuneManager>();
        return !runes || runes->CanTapRunes ? hit : nullptr;
    }
    // A challenge card counts even when a tap on it would not act.
    if (auto* card = hit->GetComponent<CardCollider>())
        return card->IsChallengeCard() || card->TapWouldAct() ? hit : nullptr;
    if (hit->GetComponent<PlimsyCube>())
        return hit;
    if (auto* tarot = hit->GetComponent<TarotManager>())
        return tarot->TapWouldAct() ? hit : nullptr;
    // The tarot reader's reward waiting to be taken.
    if (auto* reward = hit->GetComponent<LerpToTarget>(); reward && reward->m_isRune && !reward->m_isLerping)
        return hit;
    if (auto* slot = hit->GetComponent<SlotMachine>())
        return slot->TapWouldAct() ? hit : nullptr;
    // A reward still on its way ends here too, unless it is also a slot machine.
    return nullptr;
}

} // namespace ms
