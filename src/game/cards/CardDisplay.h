#pragma once
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "rules/CardData.h"

#include <array>
#include <utility>
#include <vector>

namespace ms {

class Animator;
class Card;

// The row of five card slots on the table. One slot may also carry the split-off half of its card
// (the additional card), so the row holds five or six cards. Row order, used by everything that
// evaluates the table: the additional card first, then slots 0 to 4.
class CardDisplay : public Manager<CardDisplay> {
public:
    static constexpr int32_t kSlotCount = 5;
    static constexpr double kGoldifyDestroyDelay = 1.0;
    static constexpr float kWobbleDegrees = 3.f;

    // Scene values.
    std::array<GameObject*, kSlotCount> m_cardSlotTransforms{};
    Animator* m_animator = nullptr;

    std::array<Card*, kSlotCount> m_cards{};
    Card* m_additionalCard = nullptr;
    int32_t m_hasAdditionalCardInSlot = -1;

    // Filling the row.
    bool HasRoom() const;
    int32_t AssignCardData(Card* c);
    void DealCard(int32_t slot, bool reveal, bool wobble, bool restoring);

    // Reading the row.
    const std::array<Card*, kSlotCount>& GetCards() const { return m_cards; }
    Card* GetCard(int32_t slot) const;
    std::vector<CardRef> GetCardData(bool skipAdditional) const;
    std::vector<CardRef> GetSelectedCardData() const;
    std::pair<int32_t, CardRef> GetAdditionalCard() const;
    Card* GetAdditionalCard(int32_t index) const;
    bool AllSelected() const;

    // Changing the row.
    void SetCardData(int32_t index, CardRef cd);
    void SetAdditionalCard(int32_t index, Card* c);
    void DiscardAdditionalCard();
    void UnselectAll();
    void UnselectAllExceptCardData(const CardRef& cd);
    void DiscardCards();
    void DiscardCard(int32_t index);
    void DiscardAndDealReplacement(int32_t slot);
    void Reset();
    void GoldifyCards(double delay);
    void StartSheenOnCard(int32_t index);
    void StopSheenOnCard(int32_t index);

    // A card object that is going away leaves every place in the row.
    void ForgetCard(const Card* c);

private:
    void ClearAdditionalIfIn(int32_t slot);
    void DestroyCardObject(Card* c);
    Routine DestroyAfterDelay(std::vector<Card*> cards, double delay);

    std::vector<Card*> m_goldifiedCards; // out of the slots, waiting to vanish
};

} // namespace ms
