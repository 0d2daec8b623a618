#include "game/flow/GameOverBanner.h"

#include "engine/Scene.h"
#include "game/boss/DebugBoss.h"
#include "game/flow/GameManager.h"
#include "game/localisation/LocalizableTextMesh.h"
#include "game/scoring/ScoreSheet.h"

namespace ms {

void GameOverBanner::Start() {
    auto* gm = scene().Find<GameManager>();
    if (!gm)
        return;
    m_gameOver = gm->GameOver.Subscribe([this](void*, const EmptyEventArgs&) { OnGameOver(); });
    m_newGame = gm->NewGameStarted.Subscribe([this](void*, const EmptyEventArgs&) { Show(Reason::None); });
}

const char* GameOverBanner::ReasonName(Reason reason) {
    switch (reason) {
    case Reason::EndedByPlayer:
        return "ended";
    case Reason::NoMoves:
        return "noMoves";
    case Reason::BossFight:
        return "bossFight";
    case Reason::None:
        break;
    }
    return "";
}

void GameOverBanner::OnGameOver() {
    auto& gm = scene().Get<GameManager>();
    // The boss fight ends the game it interrupted when it gives the table back.
    if (auto* flow = scene().Find<DebugBoss>(); flow && flow->IsEnding()) {
        Show(Reason::BossFight);
        return;
    }
    // A game put back from the save file carries no reason of its own: one that stopped with deals
    // left or a row it could still write was ended by the player.
    auto* sheet = scene().Find<ScoreSheet>();
    const bool stuck = !gm.CanDeal() && (!sheet || sheet->IsGameOver());
    Show(gm.m_quitGame || !stuck ? Reason::EndedByPlayer : Reason::NoMoves);
}

void GameOverBanner::Show(Reason reason) {
    m_reason = reason;
    if (!m_reasonText)
        return;
    switch (reason) {
    case Reason::EndedByPlayer:
        m_reasonText->SetText(kEndedKey);
        break;
    case Reason::NoMoves:
        m_reasonText->SetText(kNoMovesKey);
        break;
    case Reason::BossFight:
        m_reasonText->SetText(kFightKey);
        break;
    case Reason::None:
        m_reasonText->SetText("");
        break;
    }
}

} // namespace ms
