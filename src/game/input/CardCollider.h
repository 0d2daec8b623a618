#pragma once
#include "engine/Event.h"
#include "engine/Scene.h"
#include "game/input/ITappable.h"
#include "rules/CardData.h"

namespace ms {

class Card;
class ChallengeCard;
class LocationCard;

// The pickable part of a card on the table.
class CardCollider : public Component, public ITappable {
public:
    Card* m_card = nullptr;
    ChallengeCard* m_challengeCard = nullptr;
    LocationCard* m_locationCard = nullptr;
    bool m_canFocus = true;
    bool isDestroyed = false;

    void Start() override;
    void OnDestroy() override;

    void TapHandler(bool isSelecting, bool autoDeselect);
    bool IsSelected() const;
    bool IsTappable() const;
    CardRef GetCardData() const;
    Card* GetCard() const { return m_card; }
    bool IsChallengeCard() const { return m_challengeCard != nullptr; }
    // The card takes taps now: it is tappable and the tutorial lets cards be tapped.
    bool AcceptsTap() const;
    // Whether a tap now would do anything (for scripted play): show the challenge, or change the
    // card's selection.
    bool TapWouldAct() const;

    bool Tap() override;
    bool LongTap() override { return false; }
    glm::vec3 Position() const override;
    bool CanFocus() const override { return m_canFocus; }
    ITappable* Left() const override;
    ITappable* Right() const override;

private:
    Subscription m_gameOverSub;
};

} // namespace ms
