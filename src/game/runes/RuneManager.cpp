/*
 * Arms one rune at a time, tracks which runes can still be used and ties both to the course of the
 * game. StartUsingRune makes a rune the active one; from there either DoneUsingRune ends its turn
 * and raises the events, or CancelRune drops it quietly. The charge lives in the rune itself and
 * ownership in Player, and GetRuneCharges joins the two by a shared index. Start subscribes to the
 * deck, the game and the player, so a deal, a scored hand or the game's end disarms whatever is
 * active, and a new game charges the runes again.
 */
#include "game/runes/RuneManager.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "game/ArtNames.h"
#include "game/cards/CardDisplay.h"
#include "game/cards/Deck.h"
#include "game/flow/GameManager.h"
#include "game/flow/InGameText.h"
#include "game/progress/Player.h"

#include <algorithm>

namespace ms {

// The position in this array is the numeric value of Rune::Modifiers and also the index into
// Player::UnlockedRunes, so the order must change in all three together. An entry may be null, and
// callers check for that.
std::array<Rune*, RuneManager::kRuneCount> RuneManager::Runes() const {
    return {m_redrawRune, m_incrementRune, m_decrementRune, m_joinRune, m_splitRune, m_suitRune};
}

// A modifier outside 0 to 5 gives null instead of reaching past the array.
Rune* RuneManager::GetRune(Rune::Modifiers modifier) const {
    const auto i = static_cast<int32_t>(modifier);
    return i >= 0 && i < kRuneCount ? Runes()[static_cast<size_t>(i)] : nullptr;
}

// Without a Player nothing counts as owned. The range check stands before the lookup because the
// modifier is used directly as an index.
bool RuneManager::IsOwned(Rune::Modifiers modifier) const {
    const auto i = static_cast<int32_t>(modifier);
    auto* player = scene().Find<Player>();
    return player && i >= 0 && i < kRuneCount && player->UnlockedRunes()[static_cast<size_t>(i)];
}

namespace {
// Lets the getters below return null for a rune that is not set instead of dereferencing it.
GameObject* ObjectOf(Rune* rune) {
    return rune ? &rune->gameObject() : nullptr;
}
} // namespace

GameObject* RuneManager::GetRedrawRune() const {
    return ObjectOf(m_redrawRune);
}
GameObject* RuneManager::GetIncrementRune() const {
    return ObjectOf(m_incrementRune);
}
GameObject* RuneManager::GetDecrement() const {
    return ObjectOf(m_decrementRune);
}
GameObject* RuneManager::GetJoinRune() const {
    return ObjectOf(m_joinRune);
}
GameObject* RuneManager::GetSplit() const {
    return ObjectOf(m_splitRune);
}
GameObject* RuneManager::GetSuitRune() const {
    return ObjectOf(m_suitRune);
}

// ---- Lifecycle ----

void RuneManager::OnAwake() {
    // No rune holds a charge and none shows until the player's progress says it is owned.
    Deactivate();
    for (Rune* rune : Runes())
        if (rune)
            rune->gameObject().SetActive(false);
}

void RuneManager::Start() {
    auto cancel = [this](void*, const EmptyEventArgs&) { CancelRune(); };
    if (auto* deck = scene().Find<Deck>())
        m_subs[0] = deck->CardsDealt.Subscribe(cancel);
    if (auto* gm = scene().Find<GameManager>()) {
        m_subs[1] = gm->HandScored.Subscribe(cancel);
        // The rune is disarmed first, then all charges go, so nothing counts as available until
        // the next Reset or restore.
        m_subs[2] = gm->GameOver.Subscribe([this](void*, const EmptyEventArgs&) {
            CancelRune();
            Deactivate();
        });
        m_subs[3] = gm->NewGameStarted.Subscribe([this](void*, const EmptyEventArgs&) { Reset(); });
    }
    if (auto* player = scene().Find<Player>())
        m_subs[4] = player->PlayerProgressUpdated.Subscribe(
            [this](void*, const EmptyEventArgs&) { ShowOwnedRunes(); });
    // A player whose progress arrived before this start still sees the runes.
    ShowOwnedRunes();
}

// Only switches runes on, so it can run again on every progress update; runes already showing are
// left alone.
void RuneManager::ShowOwnedRunes() {
    for (int32_t i = 0; i < kRuneCount; ++i) {
        Rune* rune = Runes()[static_cast<size_t>(i)];
        if (rune && IsOwned(static_cast<Rune::Modifiers>(i)) && !rune->gameObject().ActiveSelf())
            rune->gameObject().SetActive(true);
    }
}

// ---- Arming ----

bool RuneManager::StartUsingRune(Rune* rune) {
    // The refusal comes before any change: after the game is over, the active rune and the card
    // selection stay as they were.
    auto* gm = scene().Find<GameManager>();
    if (gm && gm->m_gameOver)
        return false;
    // Switching runes resets the one armed before. Arming the same rune again does not reset it.
    if (ActiveRune && ActiveRune != rune)
        ActiveRune->Reset();
    // Set before the cards are unselected and the event is raised, so code reacting to either
    // already finds the new rune.
    ActiveRune = rune;
    if (auto* display = scene().Find<CardDisplay>())
        display->UnselectAll();
    UsingRune.Raise(this);
    return true;
}

// Ends the active rune's turn; didUse tells a real use from a mere disarm, which raises no event
// and saves nothing.
void RuneManager::DoneUsingRune(bool didUse) {
    ActiveRune = nullptr;
    if (didUse) {
        UsedRune.Raise(this);
        // Checked after UsedRune, so the answer reflects any charge that a handler of that event
        // changed.
        if (!HasAvailableRunes())
            RunesExhausted.Raise(this);
    }
    // Every disarm reopens card selection a moment later, each on its own clock.
    StartRoutine(ReopenCardTapsAfterDelay(didUse));
    // With ActiveRune already cleared above, this normally takes the branch that removes a rune's
    // hint.
    ShowHint();
}

Routine RuneManager::ReopenCardTapsAfterDelay(bool didUse) {
    co_await WaitSeconds{kReopenCardTapsDelay};
    CanTapCard = true;
    if (didUse)
        if (auto* player = scene().Find<Player>())
            player->SavePlayerData();
}

// Unlike DoneUsingRune, this opens card selection at once, raises no event and starts no save.
// Without an active rune it does nothing, so the event handlers can call it freely.
void RuneManager::CancelRune() {
    if (!ActiveRune)
        return;
    CanTapCard = true;
    ActiveRune->Reset();
    ActiveRune = nullptr;
}

void RuneManager::ShowHint() {
    auto* text = scene().Find<InGameText>();
    if (!text)
        return;
    if (ActiveRune) {
        const std::string key = ActiveRune->HintKey();
        // The text is written only when the key differs, so a hint already on show is not set
        // again.
        if (text->CurrentKey() != key)
            text->SetText(key);
    } else if (Rune::IsHintKey(text->CurrentKey())) {
        // Only a rune's own line goes with it; another part's hint stays.
        text->SetText("");
    }
}

// ---- Charges ----

void RuneManager::Reset() {
    // Unowned runes are charged too; ownership is checked when charges are read, so a rune
    // unlocked later in the game already has its charge.
    for (Rune* rune : Runes())
        if (rune)
            rune->AddCharge();
}

void RuneManager::Deactivate() {
    for (Rune* rune : Runes())
        if (rune)
            rune->RemoveCharge();
}

// For example, if all six runes hold a charge but the player owns just the first and the last, the
// result is true, false, false, false, false, true.
std::array<bool, RuneManager::kRuneCount> RuneManager::GetRuneCharges() const {
    std::array<bool, kRuneCount> charges{};
    for (int32_t i = 0; i < kRuneCount; ++i) {
        const Rune* rune = Runes()[static_cast<size_t>(i)];
        // A charge counts only for a rune the player owns.
        charges[static_cast<size_t>(i)] =
            rune && rune->HasCharge() && IsOwned(static_cast<Rune::Modifiers>(i));
    }
    return charges;
}

bool RuneManager::HasAvailableRunes() const {
    const auto charges = GetRuneCharges();
    return std::any_of(charges.begin(), charges.end(), [](bool c) { return c; });
}

// Only adds charges: a false entry does not take away one the rune already holds.
void RuneManager::RestoreRuneCharges(const std::array<bool, kRuneCount>& charges) {
    for (int32_t i = 0; i < kRuneCount; ++i)
        if (Rune* rune = Runes()[static_cast<size_t>(i)]; rune && charges[static_cast<size_t>(i)])
            rune->AddCharge();
}

// ---- The boss encounter ----

void RuneManager::ArrangeForBoss(bool boss) {
    // The animator may have been switched off by SettleBossLayoutAfterDelay, so it is enabled
    // before the parameter is set.
    if (m_animator) {
        m_animator->SetEnabled(true);
        m_animator->SetBool(art::kBossParam, boss);
    }
    // Disarming comes before recharging, and both happen on entering and on leaving the boss
    // layout.
    CancelRune();
    Reset();
    // A new arrangement outruns the switch-off of the one before.
    m_settle.Stop();
    // Only the return from the boss switches the animator off later; during the encounter it stays
    // enabled. The handle is kept so that the next call can stop a pending switch-off.
    if (!boss)
        m_settle = StartRoutine(SettleBossLayoutAfterDelay());
}

Routine RuneManager::SettleBossLayoutAfterDelay() {
    co_await WaitSeconds{kBossLayoutSettleDelay};
    if (m_animator)
        m_animator->SetEnabled(false);
}

} // namespace ms
