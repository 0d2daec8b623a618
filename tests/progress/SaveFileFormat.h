#pragma once
#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

namespace ms::test {

// The members of player.json in file order, with the JSON type of each.
inline const std::vector<std::pair<std::string, nlohmann::json::value_t>> kSaveFileMembers = {
    {"HasSeenIntro", nlohmann::json::value_t::boolean},
    {"HasSeenShopIntro", nlohmann::json::value_t::boolean},
    {"HasSeenCasinoIntro", nlohmann::json::value_t::boolean},
    {"HasSeenTarotChallengeTutorial", nlohmann::json::value_t::boolean},
    {"HasFinishedFirstGame", nlohmann::json::value_t::boolean},
    {"HasSeenRuneGameOverTutorial", nlohmann::json::value_t::boolean},
    {"DisplayedCards", nlohmann::json::value_t::array},
    {"DeckCards", nlohmann::json::value_t::array},
    {"GoldCards", nlohmann::json::value_t::array},
    {"ScoredHands", nlohmann::json::value_t::object},
    {"TutorializedHands", nlohmann::json::value_t::object},
    {"BaseScore", nlohmann::json::value_t::number_integer},
    {"DealCount", nlohmann::json::value_t::number_integer},
    {"CardsDealt", nlohmann::json::value_t::number_integer},
    {"MusicOn", nlohmann::json::value_t::boolean},
    {"SFXOn", nlohmann::json::value_t::boolean},
    {"VibrationOn", nlohmann::json::value_t::boolean},
    {"CompletedChallenges", nlohmann::json::value_t::array},
    {"GamesPlayed", nlohmann::json::value_t::number_integer},
    {"TrackedChallenge", nlohmann::json::value_t::number_integer},
    {"TrackedTarotChallenge", nlohmann::json::value_t::number_integer},
    {"HasUnlockedCasino", nlohmann::json::value_t::boolean},
    {"HasUnlockedTarot", nlohmann::json::value_t::boolean},
    {"HasUnlockedTarotChallenges", nlohmann::json::value_t::boolean},
    {"HasPendingTarotUnlock", nlohmann::json::value_t::boolean},
    {"HasSuitLensClub", nlohmann::json::value_t::boolean},
    {"HasSuitLensDiamond", nlohmann::json::value_t::boolean},
    {"HasSuitLensSpade", nlohmann::json::value_t::boolean},
    {"HasSuitLensHeart", nlohmann::json::value_t::boolean},
    {"HasGoldLens", nlohmann::json::value_t::boolean},
    {"HasCardLens", nlohmann::json::value_t::boolean},
    {"HasCardCounter", nlohmann::json::value_t::boolean},
    {"HasBarkeepsFavor", nlohmann::json::value_t::boolean},
    {"UnlockedRunes", nlohmann::json::value_t::array},
    {"HasSeenRuneTutorial", nlohmann::json::value_t::array},
    {"HasTopCardLens", nlohmann::json::value_t::boolean},
    {"HasBossKey", nlohmann::json::value_t::boolean},
    {"HasBeatBoss", nlohmann::json::value_t::boolean},
    {"Bank", nlohmann::json::value_t::number_integer},
    {"CardsDealtThisGame", nlohmann::json::value_t::number_integer},
    {"GameOver", nlohmann::json::value_t::boolean},
    {"RuneCharges", nlohmann::json::value_t::array},
    {"AdditionalCardIndex", nlohmann::json::value_t::number_integer},
    {"AdditionalCardData", nlohmann::json::value_t::object},
    {"DialogueIndex", nlohmann::json::value_t::number_integer},
    {"UnlockedDialogueBanks", nlohmann::json::value_t::array},
    {"AtCasino", nlohmann::json::value_t::boolean},
    {"TopScores", nlohmann::json::value_t::array},
    {"PreferredLanguage", nlohmann::json::value_t::string},
    {"CardsUpgraded", nlohmann::json::value_t::number_integer},
    {"SlotMachineCoinsSpent", nlohmann::json::value_t::number_integer},
    {"FirstDrinkBought", nlohmann::json::value_t::boolean},
};

} // namespace ms::test
