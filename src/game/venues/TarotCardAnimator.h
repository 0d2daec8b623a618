#pragma once
#include "engine/Routine.h"
#include "engine/Scene.h"

#include <string>
#include <vector>

namespace ms {

class Animator;
class MeshRenderer;

// The burning of a completed challenge's card on the tarot reader's table: the card's face burns
// away ("Destroy") and shows what lies under it. The scene binds it to the moment a reward is laid
// out; nothing in the game calls it.
class TarotCardAnimator : public Manager<TarotCardAnimator> {
public:
    // Scene values.
    Animator* m_animator = nullptr;              // the burning card's: trigger "Destroy"
    MeshRenderer* m_cardFrontImage = nullptr;    // the card that burns
    MeshRenderer* m_newCardFrontImage = nullptr; // what it leaves behind
    std::vector<std::string> m_tarotFronts;      // the reader's 22 faces, challenges at challenge + 11
    std::vector<std::string> m_newCardSprite;    // what each tarot challenge leaves, from TheLovers on
    double m_destroyDelay = 0.0;                 // the card lies there this long before it burns

    void TriggerAnimation(int32_t challenge);
    // Takes the burnt card's remains off the table.
    void Hide();

private:
    Routine DestroyAfterDelay(double delay);
    RoutineHandle m_burn;
};

} // namespace ms
