#pragma once
#include "engine/Event.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "rules/CardData.h"

namespace ms {

class Animator;
class Card;

// The card on the table that shows the tracked tarot challenge.
class ChallengeCard : public Component {
public:
    Card* m_card = nullptr;
    Animator* m_animator = nullptr; // bools "IdleShow" and "Show"

    void Start() override;

    void Activate(bool active, float delay);
    void SetCardData(const CardRef& cd);
    void SetVisibility(bool isSelecting);
    void HideAction();
    void ToggleShow();
    void ShowAction() {}
    // The description key shown for a challenge.
    static std::string DescriptionKey(CardData::Challenges challenge);

private:
    Routine ActivateAfterDelay(bool active, float delay);
    void ApplyActive(bool active);
    Subscription m_willDealSub;
    Subscription m_tappedSub;
};

} // namespace ms
