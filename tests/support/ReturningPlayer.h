#pragma once
#include "game/dialogue/DialogueBankManager.h"
#include "game/progress/Player.h"

#include <string>

namespace ms::test {

// The save of a player who has been through the introduction and nothing more: a run on it opens
// with the barkeep's welcome line and then deals a new game.
inline std::string ReturningPlayerSave() {
    Player::PlayerData d;
    d.HasSeenIntro = true;
    d.DisplayedCards.resize(Player::kDisplayedCardCount);
    d.UnlockedDialogueBanks = {static_cast<int32_t>(DialogueBankManager::BankName::EarlyGame)};
    d.MusicOn = true;
    d.SFXOn = true;
    d.TrackedChallenge = -1;
    d.TrackedTarotChallenge = -1;
    d.AdditionalCardIndex = -1;
    return d.ToJson();
}

// Script lines that hear the welcome out and wait for the first cards: what a returning player does
// before anything else.
inline constexpr const char* kPastTheWelcome = "wait 1\ntap dialogue\nwait 2\n";

} // namespace ms::test
