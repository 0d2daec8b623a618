#pragma once
#include "engine/Event.h"
#include "engine/Scene.h"
#include "rules/CardData.h"

namespace ms {

class AnimatedNumberText;

// A lens that counts the cards of one suit left in the draw pile, shown once the player owns it.
class SuitLens : public Component {
public:
    static constexpr int32_t kCardsPerSuit = 13;

    // Scene values.
    AnimatedNumberText* m_text = nullptr;
    CardData::Suits m_suit = CardData::Suits::Hearts;
    GameObject* m_visuals = nullptr;

    int32_t m_lastValue = kCardsPerSuit;

    void Awake() override;
    void Recount();
    void ShowThirteen();
    void ShowVisualsIfOwned();
    bool Owned() const;

private:
    Subscription m_progressSub;
    Subscription m_dealtSub;
    Subscription m_restoredSub;
    Subscription m_sheetSub;
};

// The gold lens: on the table once owned; it counts nothing.
class GoldLens : public Component {
public:
    GameObject* m_visuals = nullptr;

    void Awake() override;

private:
    void ShowVisualsIfOwned();
    Subscription m_progressSub;
};

} // namespace ms
