/*
 * Works out afresh on each update what the deal button offers and passes it to the label and the
 * animator. Current reads the state of the game and stores nothing; Update turns its answer into a
 * text key and two animator bools, writing each only when it differs from what is already set.
 */
#include "game/input/DealButtonState.h"

#include "engine/Animator.h"
#include "engine/Scene.h"
#include "game/ArtNames.h"
#include "game/boss/DebugBoss.h"
#include "game/flow/GameManager.h"
#include "game/localisation/LocalizableTextMesh.h"
#include "game/scoring/ScoreSheet.h"

namespace ms {

// The order of the tests is their priority: a finished game wins over the boss's phase, and both
// win over the count of deals left.
DealButtonState::State DealButtonState::Current() const {
    auto* gm = scene().Find<GameManager>();
    if (!gm)
        return State::Deal;
    if (gm->IsGameOver())
        return State::NewGame;
    // The boss card's phase deals nothing: the runes are the only way.
    if (DebugBoss::StatusOf(scene()) == DebugBoss::BossStatus::PhaseTwo)
        return State::UseRune;
    if (!gm->CanDeal()) {
        // With nothing to write the game goes on only while a rune can change the row.
        auto* sheet = scene().Find<ScoreSheet>();
        // Without a score sheet the answer is WriteRow.
        return sheet && sheet->IsGameOver() ? State::UseRune : State::WriteRow;
    }
    return gm->GetDealsLeft() == 1 ? State::LastDeal : State::Deal;
}

const char* DealButtonState::StateName(State state) {
    switch (state) {
    case State::LastDeal:
        return "lastDeal";
    case State::WriteRow:
        return "writeRow";
    case State::UseRune:
        return "useRune";
    case State::NewGame:
        return "newGame";
    case State::Deal:
        break;
    }
    return "deal";
}

const char* DealButtonState::KeyOf(State state) {
    switch (state) {
    case State::LastDeal:
        return kLastDealKey;
    case State::WriteRow:
        return kWriteRowKey;
    case State::UseRune:
        return kUseRuneKey;
    case State::NewGame:
        return kNewGameKey;
    case State::Deal:
        break;
    }
    return kDealKey;
}

void DealButtonState::Update(float) {
    const State state = Current();
    if (m_label && m_label->GetStringID() != KeyOf(state))
        m_label->SetText(KeyOf(state));
    if (m_animator) {
        // NewGame counts as able to deal, so the bool is false only while a row or a rune must
        // come first. In LastDeal both bools are true.
        const bool canDeal = state != State::WriteRow && state != State::UseRune;
        if (m_animator->GetBool(art::kCanDealParam) != canDeal)
            m_animator->SetBool(art::kCanDealParam, canDeal);
        if (m_animator->GetBool(art::kLastDealParam) != (state == State::LastDeal))
            m_animator->SetBool(art::kLastDealParam, state == State::LastDeal);
    }
}

} // namespace ms
