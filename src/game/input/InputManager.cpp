/*
 * Each frame, Update ignores input while a dialogue is active; otherwise it sends a new press
 * through HandlePress, advances a pending press on the deal button, and lets touches paint card
 * selection if neither step ended the frame. m_selecting links press and painting: pressing a card
 * decides whether the gesture selects or deselects, and PaintTouches applies that to the cards
 * under the touches. m_dealPress carries the deal press across frames until a release, a hint
 * given or a dialogue ends it. TryTap is a separate route that goes through ITappable.
 */
#include "game/input/InputManager.h"

#include "engine/Camera.h"
#include "game/audio/SFX.h"
#include "game/boss/BossCard.h"
#include "game/boss/BossHandType.h"
#include "game/boss/DebugBoss.h"
#include "game/cards/Card.h"
#include "game/dialogue/DialogueManager.h"
#include "game/dialogue/TutorialManager.h"
#include "game/economy/LerpToTarget.h"
#include "game/economy/LoanHitTarget.h"
#include "game/economy/ShopItem.h"
#include "game/economy/TableVisualObject.h"
#include "game/flow/LocationCard.h"
#include "game/input/CardCollider.h"
#include "game/input/CursorManager.h"
#include "game/input/DealHitTarget.h"
#include "game/input/ITappable.h"
#include "game/input/PlimsyCube.h"
#include "game/progress/Credits.h"
#include "game/progress/DealPad.h"
#include "game/progress/SettingsButton.h"
#include "game/progress/StatisticsBoard.h"
#include "game/runes/Rune.h"
#include "game/runes/RuneManager.h"
#include "game/venues/SlotMachine.h"
#include "game/venues/TarotManager.h"

namespace ms {

namespace {
// The table is recognised by its object name alone, so renaming it in the scene would silence its
// tap sound.
constexpr const char* kPokerTableName = "poker table";
}

// A scene without a DialogueManager counts as listening.
bool InputManager::IsListening() const {
    auto* dialogue = scene().Find<DialogueManager>();
    return !(dialogue && dialogue->IsActive());
}

GameObject* InputManager::FirstHit(glm::vec2 screen) const {
    Camera* cam = scene().MainCamera();
    if (!cam)
        return nullptr;
    RaycastHit hit;
    if (!Physics::Raycast(scene(), cam->ScreenPointToRay(screen), hit))
        return nullptr;
    return hit.object;
}

void InputManager::PlayTap() {
    if (auto* sfx = scene().Find<SFX>())
        sfx->PlayTap();
}

void InputManager::Update(float) {
    if (!IsListening()) {
        // A dialogue that opens during a press on the deal button cancels it, so letting go later
        // does not deal.
        m_dealPress = nullptr;
        return;
    }
    const InputState& input = scene().Input();
    bool ended = false;
    if (input.pointerDown)
        ended = HandlePress();
    // FollowDealPress stands first in the || so that it runs even when HandlePress has just ended
    // the frame; a press and release within one frame therefore still deals.
    if (m_dealPress)
        ended = FollowDealPress() || ended;
    if (!ended)
        PaintTouches();
    // Reset only after painting, so the release frame still uses the gesture's own direction.
    if (input.pointerUp)
        m_selecting = false;
}

// Overlays are checked before the raycast, so they take the press from whatever lies under them.
// After it, rows that return true end the frame, while those from TarotManager down fall through:
// one object can match several of them, and touches are still painted.
bool InputManager::HandlePress() {
    if (auto* cursor = scene().Find<CursorManager>())
        cursor->StopUsingCursor();
    // A press while the credits show only puts them away (during the boss encounter not even that).
    if (auto* credits = scene().Find<Credits>(); credits && credits->IsActive()) {
        if (DebugBoss::StatusOf(scene()) == DebugBoss::BossStatus::Inactive)
            credits->HideCredits();
        return true;
    }
    // The statistics board goes away as the credits do; the deal pad takes its presses itself.
    if (auto* board = scene().Find<StatisticsBoard>(); board && board->IsShown()) {
        board->Hide();
        return true;
    }
    if (auto* pad = scene().Find<DealPad>(); pad && pad->IsOpen())
        return true;
    GameObject* hit = FirstHit(scene().Input().pointerPosition);
    if (!hit)
        return false;
    // The first matching row acts; the early rows end the frame's input.
    if (hit->GetComponent<DealHitTarget>()) {
        // Nothing is dealt yet; FollowDealPress decides between hint and deal from this object and
        // start time.
        m_dealPress = hit;
        m_dealPressStart = scene().RealTime();
        m_dealPressAsked = false;
        return true;
    }
    if (auto* slot = hit->GetComponent<SlotMachine>()) {
        PlayTap();
        slot->Spin();
        return true;
    }
    if (auto* rune = hit->GetComponent<Rune>()) {
        // The rune plays the tap sound itself, as it does for the cursor.
        rune->Tap();
        return true;
    }
    if (auto* sign = hit->GetComponent<LocationCard>()) {
        PlayTap();
        sign->Activate();
        return true;
    }
    if (auto* loan = hit->GetComponent<LoanHitTarget>()) {
        loan->Tap();
        return true;
    }
    if (auto* item = hit->GetComponent<ShopItem>()) {
        PlayTap();
        item->Tap();
        return true;
    }
    if (auto* object = hit->GetComponent<TableVisualObject>()) {
        PlayTap();
        object->Tap();
        return true;
    }
    if (auto* coin = hit->GetComponent<LerpToTarget>()) {
        coin->StartLerp();
        return true;
    }
    if (auto* card = hit->GetComponent<CardCollider>()) {
        // The card pressed sets the direction: a selected card starts deselecting, an unselected
        // one selecting. An ordinary card is not tapped here; PaintTouches does that on a later
        // frame if a touch is still on it. A challenge card is skipped there, so it is tapped now.
        m_selecting = !card->IsSelected();
        if (card->IsChallengeCard())
            card->TapHandler(m_selecting, false);
        return true;
    }
    if (auto* tarot = hit->GetComponent<TarotManager>()) {
        PlayTap();
        tarot->BuyTarotReading();
    }
    if (auto* entry = hit->GetComponent<SettingsButton>()) {
        PlayTap();
        entry->Tap();
    }
    if (auto* cube = hit->GetComponent<PlimsyCube>())
        cube->Tap();
    if (auto* hand = hit->GetComponentInParent<BossHandType>())
        hand->Tap();
    if (auto* card = hit->GetComponent<BossCard>())
        card->Tap();
    if (hit->name == kPokerTableName)
        PlayTap();
    return false;
}

bool InputManager::FollowDealPress() {
    GameObject* button = m_dealPress;
    // The button may have been destroyed since the press, so Alive is asked before the pointer is
    // followed.
    auto* deal = scene().Alive(button) ? button->GetComponent<DealHitTarget>() : nullptr;
    if (!deal) {
        m_dealPress = nullptr;
        return false;
    }
    const InputState& input = scene().Input();
    // m_dealPressAsked limits the hint to one request per press; without it a refused LongTap
    // would be repeated every frame. With m_longPress at 0.5, a press begun at 10.0 asks on the
    // first frame at 10.5 or later.
    const bool held = !m_dealPressAsked && scene().RealTime() - m_dealPressStart >= deal->m_longPress;
    if (held) {
        m_dealPressAsked = true;
        // A hint given ends the press; where none can be given (a game over, the guided hand, the
        // fight) the press stays one that deals when it is let go.
        if (deal->LongTap()) {
            m_dealPress = nullptr;
            return true;
        }
    }
    if (input.pointerUp) {
        m_dealPress = nullptr;
        // Let go elsewhere, the press is taken back.
        if (FirstHit(input.pointerPosition) == button)
            deal->Tap();
    }
    return true;
}

void InputManager::PaintTouches() {
    auto* runes = scene().Find<RuneManager>();
    for (const Touch& touch : scene().Input().touches) {
        if (touch.phase == Touch::Phase::Ended || touch.phase == Touch::Phase::Canceled)
            continue;
        GameObject* hit = FirstHit(touch.position);
        if (!hit)
            continue;
        // A challenge card reacts to the press itself; painting over it is no second tap.
        auto* card = hit->GetComponent<CardCollider>();
        // Cards already in the wanted state are passed over: while selecting, a finger resting on
        // a selected card sends it no further taps.
        if (!card || card->IsChallengeCard() || card->IsSelected() == m_selecting)
            continue;
        if (!card->AcceptsTap())
            continue;
        // CanTapCard holds back only the tap; the event below is raised either way and carries the
        // gesture's direction, not the card's resulting state.
        if (!runes || runes->CanTapCard)
            card->TapHandler(m_selecting, false);
        if (CardTapped.HasSubscribers())
            CardTapped.Raise(this, CardTappedEventArgs{card->GetCardData(), card->GetCard(), m_selecting});
    }
}

void InputManager::FireCardTapped(const CardRef& cardData, bool isSelected, Card* card) {
    if (CardTapped.HasSubscribers())
        CardTapped.Raise(this, CardTappedEventArgs{cardData, card, isSelected});
}

// Only x and y of the point are used. Unlike FirstHit, this gathers the hits within
// kTryTapDistance on the tappable layer, and a Tap that returns false passes the turn to the next
// component or object. Children of a hit object are not searched, as FindTappable would.
bool InputManager::TryTap(const glm::vec3& screenPosition) {
    Camera* cam = scene().MainCamera();
    if (!cam)
        return false;
    auto hits = Physics::RaycastAll(scene(), cam->ScreenPointToRay({screenPosition.x, screenPosition.y}),
                                    kTryTapDistance, kTappableLayer);
    for (const auto& h : hits)
        for (const auto& c : h.object->Components())
            if (auto* t = dynamic_cast<ITappable*>(c.get()); t && !c->IsRemoved())
                if (t->Tap())
                    return true;
    return false;
}

} // namespace ms
