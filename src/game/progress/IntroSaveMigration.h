#pragma once
#include "game/progress/Player.h"

#include <string>

namespace ms {

// Saves written before the opening tap-through existed carry HasSeenIntro true for every player,
// since the table then counted everyone as having seen the introduction. Reading one:
//  - a player with nothing to show for it (no game finished, no row written, no dialogue bank
//    unlocked) is read as a newcomer, who then gets the introduction and the guided hand;
//  - any other player who has seen the introduction but lacks the EarlyGame bank, which the
//    introduction's end unlocks, gets it.
// Returns a sentence for the log when it changed anything, or an empty text.
std::string MigrateIntroSave(Player::PlayerData& data);

} // namespace ms
