#pragma once
#include "engine/Routine.h"
#include "engine/Scene.h"

namespace ms {

// Shows the deck's next card, see-through, beside the pile while the player owns the top-card lens.
class RevealTopCard : public Manager<RevealTopCard> {
public:
    static constexpr float kHeightStep = 0.005f; // each new card sits a little above the one it replaces

    // Scene values.
    Template m_card;

    // Called by the deck after every main deal and every restore.
    void Reveal();

private:
    Routine RevealAsync();
};

} // namespace ms
