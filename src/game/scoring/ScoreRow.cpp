#include "game/scoring/ScoreRow.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "game/scoring/AnimatedNumberText.h"

namespace ms {

void ScoreRow::Awake() {
    if (!animator)
        animator = gameObject().GetComponent<Animator>();
}

void ScoreRow::scoreHand() {
    if (animator && !animator->Enabled())
        animator->SetEnabled(true);
}

// The row keeps its look whatever the state; the parameter is part of the row's interface only.
void ScoreRow::enabledStatus(bool /*status*/) {}

void ScoreRow::setScore(int32_t value) {
    if (scoreText)
        scoreText->SetDirect(value, AnimatedNumberText::kDefaultFormatter);
}

} // namespace ms
