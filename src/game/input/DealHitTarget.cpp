#include "game/input/DealHitTarget.h"

#include "game/boss/DebugBoss.h"
#include "game/cards/Deck.h"
#include "game/dialogue/DialogueManager.h"
#include "game/economy/Bank.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameplayItems.h"
#include "game/flow/HintAdvisor.h"
#include "game/input/CursorManager.h"
#include "game/progress/Player.h"
#include "game/runes/RuneManager.h"

namespace ms {

void DealHitTarget::Start() {
    if (auto* gm = scene().Find<GameManager>())
        m_handScoredSub = gm->HandScored.Subscribe([this](void*, const EmptyEventArgs&) {
            if (auto* cursor = scene().Find<CursorManager>())
                cursor->SetTarget(this);
        });
    if (auto* cursor = scene().Find<CursorManager>())
        cursor->SetTarget(this);
}

bool DealHitTarget::LongTap() {
    auto* hint = scene().Find<HintAdvisor>();
    return hint && hint->ShowHint();
}

bool DealHitTarget::CanFocus() const {
    return DebugBoss::StatusOf(scene()) != DebugBoss::BossStatus::PhaseTwo;
}

ITappable* DealHitTarget::DecrementRuneInPhaseOne() const {
    auto* runes = scene().Find<RuneManager>();
    if (!runes || DebugBoss::StatusOf(scene()) != DebugBoss::BossStatus::PhaseOne)
        return nullptr;
    return FindTappable(runes->GetDecrement());
}

bool DealHitTarget::SellsCasinoGame(const GameManager& gm) {
    return gm.IsAtCasino() && gm.m_gameOver;
}

bool DealHitTarget::DealsFromTable(const GameManager& gm) const {
    return DebugBoss::StatusOf(scene()) != DebugBoss::BossStatus::PhaseTwo && !gm.m_locationChanging;
}

bool DealHitTarget::AtPlayingTable() const {
    auto* gm = scene().Find<GameManager>();
    return !gm || gm->m_location == GameManager::Location::Table || gm->IsAtCasino();
}

bool DealHitTarget::TapWouldAct() const {
    auto* gm = scene().Find<GameManager>();
    auto* deck = scene().Find<Deck>();
    if (!gm || !deck)
        return false;
    // A casino game is either bought or answered with the barkeep's line, once the deck would deal.
    return (SellsCasinoGame(*gm) || DealsFromTable(*gm)) && deck->AcceptsDealRequest();
}

bool DealHitTarget::Tap() {
    auto* gm = scene().Find<GameManager>();
    auto* deck = scene().Find<Deck>();
    if (!gm || !deck)
        return true;
    if (SellsCasinoGame(*gm)) {
        auto* player = scene().Find<Player>();
        // The seat is paid for only when the deck takes the deal: in the moment after a game ends, or
        // during a deal, a tap would otherwise take the chips (or the free game) and deal nothing.
        if (!player || !deck->AcceptsDealRequest())
            return true;
        if (player->Bank >= kCasinoGamePrice) {
            if (player->FreeCasinoCredit)
                player->FreeCasinoCredit = false;
            else if (auto* bank = scene().Find<Bank>())
                bank->AddChips(-kCasinoGamePrice, false, true, true);
        } else if (player->FreeCasinoCredit) {
            player->FreeCasinoCredit = false;
        } else {
            if (auto* dialogue = scene().Find<DialogueManager>())
                dialogue->DisplayText({"CASINO_INSUFFICIENT_FUNDS"});
            return true;
        }
        deck->DealCards();
        if (auto* items = scene().Find<GameplayItems>())
            items->ShowCards();
        return true;
    }
    if (DealsFromTable(*gm)) {
        // Cards put away (at the settings table, or after a finished game) come back with the deal.
        if (auto* items = scene().Find<GameplayItems>())
            items->ShowCards();
        deck->DealCards();
    }
    return true;
}

} // namespace ms
