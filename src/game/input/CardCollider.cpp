/*
 * Passes taps on a card through to the Card or ChallengeCard behind it and reports each accepted
 * card tap to the InputManager. A challenge card comes first wherever both could answer. The
 * collider also serves as a stop for the cursor: it gives up focus when the game ends, and in the
 * boss encounter it can name runes as neighbours.
 */
#include "game/input/CardCollider.h"

#include "game/boss/DebugBoss.h"
#include "game/cards/Card.h"
#include "game/cards/CardDisplay.h"
#include "game/dialogue/TutorialManager.h"
#include "game/flow/ChallengeCard.h"
#include "game/flow/GameManager.h"
#include "game/input/InputManager.h"
#include "game/runes/RuneManager.h"

namespace ms {

void CardCollider::Start() {
    if (auto* gm = scene().Find<GameManager>())
        m_gameOverSub = gm->GameOver.Subscribe([this](void*, const EmptyEventArgs&) { m_canFocus = false; });
}

void CardCollider::OnDestroy() {
    m_gameOverSub.Reset();
    isDestroyed = true;
}

void CardCollider::TapHandler(bool isSelecting, bool autoDeselect) {
    if (m_challengeCard)
        m_challengeCard->SetVisibility(false);
    else if (m_card)
        m_card->TapHandler(isSelecting, autoDeselect, false);
}

bool CardCollider::IsSelected() const {
    return m_card && m_card->IsSelected();
}

bool CardCollider::IsTappable() const {
    return m_card && m_card->IsTappable();
}

CardRef CardCollider::GetCardData() const {
    return m_card ? m_card->GetCardData() : nullptr;
}

// With no tutorial in the scene, only the card's own state decides.
bool CardCollider::AcceptsTap() const {
    auto* tutorial = scene().Find<TutorialManager>();
    return m_card && IsTappable() && (!tutorial || tutorial->CanTapCard);
}

bool CardCollider::TapWouldAct() const {
    return m_challengeCard || (AcceptsTap() && m_card->SelectionCanChange());
}

bool CardCollider::Tap() {
    if (m_challengeCard) {
        m_challengeCard->SetVisibility(false);
        return true;
    }
    if (AcceptsTap()) {
        // The argument is the opposite of the selection before the tap; the event below reads the
        // selection again, so it carries what the card really ended up with.
        TapHandler(!IsSelected(), false);
        if (auto* input = scene().Find<InputManager>())
            input->FireCardTapped(GetCardData(), IsSelected(), m_card);
    }
    return true;
}

glm::vec3 CardCollider::Position() const {
    // The origin is the sign of a destroyed collider, which CursorManager::Follow reads as a
    // target that has gone.
    if (isDestroyed)
        return glm::vec3(0.f);
    return gameObject().WorldPosition();
}

// During the boss encounter the row's ends lead to the runes beside them.
ITappable* CardCollider::Left() const {
    // Null names no neighbour, and CursorManager::MoveTowards then goes on to its other ways of
    // finding one.
    auto* runes = scene().Find<RuneManager>();
    if (!runes || !m_card || m_card->DisplayIndex != 0 ||
        DebugBoss::StatusOf(scene()) != DebugBoss::BossStatus::PhaseTwo)
        return nullptr;
    return FindTappable(runes->GetDecrement());
}

ITappable* CardCollider::Right() const {
    auto* runes = scene().Find<RuneManager>();
    if (!runes || !m_card || m_card->DisplayIndex != CardDisplay::kSlotCount - 1 ||
        DebugBoss::StatusOf(scene()) == DebugBoss::BossStatus::Inactive)
        return nullptr;
    return FindTappable(runes->GetSplit());
}

} // namespace ms
