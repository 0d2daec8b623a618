/*
 * Keeps track of which card object lies in which slot and which slot also carries a split-off
 * half. A card enters in two steps: AssignCardData claims a slot for it, then DealCard places it
 * on the table and can reveal it. The discard methods empty the slot before they destroy the
 * object, while GoldifyCards moves the whole row to m_goldifiedCards and lets a routine destroy it
 * after a pause. All these places hold plain pointers, so ForgetCard has to clear them when a card
 * goes away.
 */
#include "game/cards/CardDisplay.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "game/ArtNames.h"
#include "game/cards/Card.h"
#include "game/cards/CardSheen.h"
#include "game/cards/Deck.h"
#include "game/flow/GameManager.h"
#include "game/input/CursorManager.h"
#include "game/progress/DisplaySettings.h"
#include "game/progress/Player.h"

#include <algorithm>

namespace ms {

bool CardDisplay::HasRoom() const {
    return std::any_of(m_cards.begin(), m_cards.end(), [](const Card* c) { return c == nullptr; });
}

// An empty slot counts as not selected, so a row with a gap never passes. Deck refuses a deal when
// this is true, since a full row of held cards leaves nothing to replace.
bool CardDisplay::AllSelected() const {
    return std::all_of(m_cards.begin(), m_cards.end(), [](const Card* c) { return c && c->IsSelected(); });
}

// Fills the lowest empty slot: with cards in slots 0 and 2, the next one goes to slot 1. A null
// card or a full row gives -1 and leaves the card without a slot, and the dealing code in Deck
// then destroys it.
int32_t CardDisplay::AssignCardData(Card* c) {
    if (!c)
        return -1;
    for (int32_t i = 0; i < kSlotCount; ++i)
        if (!m_cards[static_cast<size_t>(i)]) {
            m_cards[static_cast<size_t>(i)] = c;
            c->DisplayIndex = i;
            return i;
        }
    return -1;
}

Card* CardDisplay::GetCard(int32_t slot) const {
    if (slot < 0 || slot >= kSlotCount)
        return nullptr;
    return m_cards[static_cast<size_t>(slot)];
}

// Expects AssignCardData to have filled the slot already; an empty or out-of-range slot is
// ignored. Deck leaves a pause between calls, so a card may have gone by the time its turn comes.
void CardDisplay::DealCard(int32_t slot, bool reveal, bool wobble, bool restoring) {
    Card* card = GetCard(slot);
    if (!card)
        return;
    GameObject& obj = card->gameObject();
    if (GameObject* anchor = m_cardSlotTransforms[static_cast<size_t>(slot)])
        obj.SetParent(anchor, false);
    // The position is relative to the anchor set above, so zero puts the card right on its slot.
    obj.localPosition = glm::vec3(0.f);
    auto* gm = scene().Find<GameManager>();
    if (wobble && !(gm && gm->IsAtCasino())) {
        const float angle = scene().Rng().Range(-kWobbleDegrees, kWobbleDegrees);
        // Reduced motion lays the card straight; the draw is made all the same, so the setting
        // changes nothing else the generator decides.
        if (DisplaySettings::MotionAllowed(scene()))
            obj.localRotation = EulerDegrees(0.f, angle, 0.f) * obj.localRotation;
    }
    if (reveal)
        card->Reveal();
    // A gold card grants its deals every time it is dealt, but not when a saved row comes back.
    if (!restoring && gm && card->GetCardData())
        for (int32_t i = 0; i < card->GetCardData()->DealModifier; ++i)
            gm->AddDeal();
}

// The result has one entry per slot, plus one in front when the half is included. Cards are packed
// together and the nulls come last, so an index here is not a slot number: a half with cards in
// slots 1 and 3 gives the half, those two cards, then three nulls.
std::vector<CardRef> CardDisplay::GetCardData(bool skipAdditional) const {
    const bool withAdditional = !skipAdditional && m_additionalCard && m_hasAdditionalCardInSlot >= 0;
    std::vector<CardRef> out(withAdditional ? kSlotCount + 1 : kSlotCount);
    size_t next = 0;
    if (withAdditional)
        out[next++] = m_additionalCard->GetCardData();
    for (const Card* c : m_cards)
        if (c)
            out[next++] = c->GetCardData();
    return out;
}

std::vector<CardRef> CardDisplay::GetSelectedCardData() const {
    std::vector<CardRef> out;
    for (const Card* c : m_cards)
        if (c && c->IsSelected())
            out.push_back(c->GetCardData());
    return out;
}

std::pair<int32_t, CardRef> CardDisplay::GetAdditionalCard() const {
    if (!m_additionalCard || m_hasAdditionalCardInSlot < 0)
        return {-1, nullptr};
    return {m_hasAdditionalCardInSlot, m_additionalCard->GetCardData()};
}

Card* CardDisplay::GetAdditionalCard(int32_t index) const {
    if (index >= 0 && index == m_hasAdditionalCardInSlot)
        return m_additionalCard;
    return nullptr;
}

void CardDisplay::SetCardData(int32_t index, CardRef cd) {
    if (Card* c = GetCard(index))
        c->SetCardData(std::move(cd));
}

// Passing the half that is already there only changes its slot, and passing null clears both
// fields.
void CardDisplay::SetAdditionalCard(int32_t index, Card* c) {
    // At most one split-off half lies in the row.
    if (m_additionalCard && m_additionalCard != c)
        DestroyCardObject(m_additionalCard);
    m_additionalCard = c;
    m_hasAdditionalCardInSlot = c ? index : -1;
}

void CardDisplay::DiscardAdditionalCard() {
    Card* add = m_additionalCard;
    m_additionalCard = nullptr;
    m_hasAdditionalCardInSlot = -1;
    if (add)
        DestroyCardObject(add);
}

void CardDisplay::DestroyCardObject(Card* c) {
    if (c)
        scene().Destroy(&c->gameObject());
}

// Called on each path that empties a single slot, so that m_additionalCard does not outlive the
// card it hangs on. Only the pointer is dropped here, with no separate destroy.
void CardDisplay::ClearAdditionalIfIn(int32_t slot) {
    // The split-off half is a child of its card and goes with it.
    if (m_hasAdditionalCardInSlot == slot) {
        m_additionalCard = nullptr;
        m_hasAdditionalCardInSlot = -1;
    }
}

void CardDisplay::UnselectAll() {
    for (Card* c : m_cards)
        if (c)
            c->TapHandler(false, true, true);
}

// Cards are matched by value, suit and challenge rather than by pointer, so another record of the
// same card still counts, whatever its gold modifiers. A null cd matches nothing, and then each
// card in the row gets the tap.
void CardDisplay::UnselectAllExceptCardData(const CardRef& cd) {
    for (Card* c : m_cards) {
        if (!c)
            continue;
        const CardRef& mine = c->GetCardData();
        const bool same = cd && mine && mine->Value == cd->Value && mine->Suit == cd->Suit &&
                          mine->Challenge == cd->Challenge;
        if (!same)
            c->TapHandler(false, true, false);
    }
}

// Selected cards are held and keep their slots; the emptied slots are what HasRoom and
// AssignCardData find during the next deal.
void CardDisplay::DiscardCards() {
    for (int32_t i = 0; i < kSlotCount; ++i) {
        Card*& c = m_cards[static_cast<size_t>(i)];
        if (c && !c->IsSelected()) {
            Card* gone = c;
            c = nullptr;
            ClearAdditionalIfIn(i);
            DestroyCardObject(gone);
        }
    }
}

void CardDisplay::DiscardCard(int32_t index) {
    Card* c = GetCard(index);
    if (!c)
        return;
    m_cards[static_cast<size_t>(index)] = nullptr;
    ClearAdditionalIfIn(index);
    DestroyCardObject(c);
}

// DealReplacementCard discards the same slot again, which does nothing once it is empty. The new
// card goes to the lowest empty slot, so it lands here when the other four are full.
void CardDisplay::DiscardAndDealReplacement(int32_t slot) {
    DiscardCard(slot);
    if (auto* deck = scene().Find<Deck>())
        deck->DealReplacementCard(slot);
}

void CardDisplay::Reset() {
    if (Card* first = m_cards[0])
        first->PlayCardMovementSFX(false, false);
    if (m_animator)
        m_animator->SetTrigger(art::kHandEndParam);
    m_additionalCard = nullptr;
    m_hasAdditionalCardInSlot = -1;
}

// Selected cards are recorded as gold with the player and copied to their match in the pile; the
// others play their disappearance. Either way the card leaves its slot at once, so a new row can
// be dealt while the old objects are still on show.
void CardDisplay::GoldifyCards(double /*delay*/) {
    auto* player = scene().Find<Player>();
    auto* deck = scene().Find<Deck>();
    std::vector<Card*> batch;
    for (int32_t i = 0; i < kSlotCount; ++i) {
        Card* c = m_cards[static_cast<size_t>(i)];
        if (!c)
            continue;
        if (c->IsSelected()) {
            if (player && c->GetCardData())
                player->AddGoldCard(c->GetCardData());
            if (deck && c->GetCardData())
                deck->UpdateCardBonuses(*c->GetCardData());
        } else {
            c->Disappear();
        }
        batch.push_back(c);
        m_goldifiedCards.push_back(c);
        m_cards[static_cast<size_t>(i)] = nullptr;
        ClearAdditionalIfIn(i);
    }
    StartRoutine(DestroyAfterDelay(std::move(batch), kGoldifyDestroyDelay));
}

// The batch is taken by value because the routine outlives the call that started it. The cursor
// moves at the end even if every card of the batch has gone already.
Routine CardDisplay::DestroyAfterDelay(std::vector<Card*> cards, double delay) {
    co_await WaitSeconds{delay};
    for (Card* c : cards) {
        // Only cards still waiting here are alive; a card destroyed meanwhile has left the list.
        auto it = std::find(m_goldifiedCards.begin(), m_goldifiedCards.end(), c);
        if (it == m_goldifiedCards.end())
            continue;
        m_goldifiedCards.erase(it);
        DestroyCardObject(c);
    }
    if (auto* cursor = scene().Find<CursorManager>())
        cursor->MoveCursorToDealTarget();
}

void CardDisplay::StartSheenOnCard(int32_t index) {
    if (Card* c = GetCard(index))
        CardSheen::StartOn(c->gameObject(), c->m_meshRenderer);
}

void CardDisplay::StopSheenOnCard(int32_t index) {
    if (Card* c = GetCard(index))
        CardSheen::StopOn(c->gameObject());
}

// Compares addresses and never reads through c, so it can be called while the card is being
// destroyed. It covers the slots, the split-off half and the gold cards that DestroyAfterDelay is
// about to look up.
void CardDisplay::ForgetCard(const Card* c) {
    for (Card*& slot : m_cards)
        if (slot == c)
            slot = nullptr;
    if (m_additionalCard == c) {
        m_additionalCard = nullptr;
        m_hasAdditionalCardInSlot = -1;
    }
    m_goldifiedCards.erase(std::remove(m_goldifiedCards.begin(), m_goldifiedCards.end(), c),
                           m_goldifiedCards.end());
}

} // namespace ms
