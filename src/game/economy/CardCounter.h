#pragma once
#include "engine/Event.h"
#include "engine/Scene.h"

namespace ms {

// The pencil's tally: one mark per card that has left the draw pile since the deck was built. Its
// children are the marks, in order, one per card of the 52-card deck. Shown only with the pencil.
class CardCounter : public Manager<CardCounter> {
public:
    static constexpr int32_t kDeckSize = 52;

    // A new game: the marks are drawn again.
    void SetCardsDealt();
    void RedrawMarks();
    void ClearMarks();
    // Marks shown now.
    int32_t ShownMarks() const;

protected:
    void OnAwake() override;

private:
    Subscription m_progressSub;
    Subscription m_dealtSub;
    Subscription m_restoredSub;
    Subscription m_sheetSub;
};

// The paper strip the tally is drawn on; its look is the scene's.
class CardCounterStrip : public Component {
public:
    GameObject* m_visuals = nullptr;
};

} // namespace ms
