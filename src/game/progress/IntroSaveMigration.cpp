/*
 * Corrects a record in place before Player applies it; a second pass over the same record changes
 * nothing.
 */
#include "game/progress/IntroSaveMigration.h"

#include <algorithm>

namespace ms {

std::string MigrateIntroSave(Player::PlayerData& data) {
    if (!data.HasSeenIntro)
        return {};
    const int earlyGame = static_cast<int>(DialogueBankManager::BankName::EarlyGame);
    auto& banks = data.UnlockedDialogueBanks;
    const bool wroteARow = std::any_of(data.ScoredHands.begin(), data.ScoredHands.end(),
                                       [](const auto& entry) { return entry.second > 0; });
    // A row scored 0 does not count as written: with no games and no banks that player is a
    // newcomer, while one row of 25 keeps the flag.
    if (data.GamesPlayed == 0 && !wroteARow && banks.empty()) {
        data.HasSeenIntro = false;
        return "Save file: HasSeenIntro was set before any game was played; the introduction is given now";
    }
    if (std::find(banks.begin(), banks.end(), earlyGame) != banks.end())
        return {};
    banks.push_back(earlyGame);
    return "Save file: the introduction was seen but the EarlyGame bank was locked; it is unlocked now";
}

} // namespace ms
