/*
 * Drives the tracked challenge's card through two animator flags. Activate sets the idle flag, at
 * once or through a routine after a delay, and ApplyActive clears the show flag whenever the card
 * is deactivated. A coming deal or a tapped card runs HideAction, which acts only while the show
 * flag is up and then lowers it, so repeated events play no second sound. SetCardData fills the
 * card itself.
 */
#include "game/flow/ChallengeCard.h"

#include "engine/Animator.h"
#include "game/ArtNames.h"
#include "game/cards/Card.h"
#include "game/cards/Deck.h"
#include "game/dialogue/DialogueManager.h"
#include "game/flow/InGameText.h"
#include "game/input/InputManager.h"

namespace ms {

namespace {
constexpr float kClearMessageDelay = 0.15f;
}

void ChallengeCard::Start() {
    if (auto* deck = scene().Find<Deck>())
        m_willDealSub = deck->CardsWillDeal.Subscribe([this](void*, const EmptyEventArgs&) { HideAction(); });
    if (auto* input = scene().Find<InputManager>())
        m_tappedSub =
            input->CardTapped.Subscribe([this](void*, const CardTappedEventArgs&) { HideAction(); });
}

void ChallengeCard::Activate(bool active, float delay) {
    // Deselection is immediate even when the animator change waits for the delay.
    if (!active && m_card)
        m_card->SetSelection(false);
    // A zero or negative delay takes effect within this call, without starting a routine.
    if (delay <= 0.f)
        ApplyActive(active);
    else
        StartRoutine(ActivateAfterDelay(active, delay));
}

Routine ChallengeCard::ActivateAfterDelay(bool active, float delay) {
    co_await WaitSeconds{delay};
    ApplyActive(active);
}

void ChallengeCard::ApplyActive(bool active) {
    if (!m_animator)
        return;
    // Activating raises only the idle flag and leaves the show flag as it was.
    m_animator->SetBool(art::kIdleShowParam, active);
    if (!active)
        m_animator->SetBool(art::kShowParam, false);
}

void ChallengeCard::SetCardData(const CardRef& cd) {
    if (!m_card)
        return;
    m_card->SetCardData(cd);
    // The tracked challenge lies face up: it is there to be read.
    m_card->Reveal();
}

// A challenge without a case, None included, gives an empty key.
std::string ChallengeCard::DescriptionKey(CardData::Challenges challenge) {
    switch (challenge) {
    case CardData::Challenges::TheLovers:
        return "TAROT_THELOVERS";
    case CardData::Challenges::TheHermit:
        return "TAROT_THEHERMIT";
    case CardData::Challenges::TheWheel:
        return "TAROT_THEWHEEL";
    case CardData::Challenges::TheDevil:
        return "TAROT_THEDEVIL";
    case CardData::Challenges::HighPriestess:
        return "TAROT_THEHIGHPRIESTESS";
    default:
        return "";
    }
}

void ChallengeCard::SetVisibility(bool) {
    auto* dialogue = scene().Find<DialogueManager>();
    if (!dialogue)
        return;
    // A missing card or null card data counts as None, so the dialogue then gets an empty key.
    const CardRef data = m_card ? m_card->GetCardData() : nullptr;
    dialogue->DisplayText({DescriptionKey(data ? data->Challenge : CardData::Challenges::None)});
}

void ChallengeCard::HideAction() {
    if (!m_animator || !m_animator->GetBool(art::kShowParam))
        return;
    if (m_card) {
        m_card->PlayCardMovementSFX(false, false);
        m_card->SetSelection(false);
    }
    if (auto* text = scene().Find<InGameText>())
        text->SetText("", kClearMessageDelay);
    m_animator->SetBool(art::kShowParam, false);
}

void ChallengeCard::ToggleShow() {
    if (m_animator && m_animator->GetBool(art::kShowParam))
        HideAction();
}

} // namespace ms
