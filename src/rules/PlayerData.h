#pragma once
#include "rules/CardData.h"
#include "rules/HandTypes.h"
#include "rules/SaveLimits.h"
#include "rules/SaveMember.h"

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ms {

// The save record: the members of player.json in file order. Each member is described once in
// Members(): its name, how it is written and read, and the range play can reach. Writing, reading
// and the new player's state all run from that table.
struct PlayerData {
    static constexpr size_t kSlotCount = 5;
    static constexpr size_t kRuneCount = 6;
    static constexpr size_t kTopScoreCount = 4;

    bool HasSeenIntro = false;
    bool HasSeenShopIntro = false;
    bool HasSeenCasinoIntro = false;
    bool HasSeenTarotChallengeTutorial = false;
    bool HasFinishedFirstGame = false;
    bool HasSeenRuneGameOverTutorial = false;
    // The row's five slots without the additional card: cards first, in slot order, then empties.
    std::vector<CardRef> DisplayedCards;
    std::vector<CardRef> DeckCards;
    std::vector<CardRef> GoldCards;
    std::map<HandTypes, int32_t> ScoredHands;
    std::map<HandTypes, bool> TutorializedHands;
    int32_t BaseScore = 0;
    int32_t DealCount = 0;
    int32_t CardsDealt = 0; // never filled; kept so the file keeps its shape
    bool MusicOn = false;
    bool SFXOn = false;
    bool VibrationOn = false;
    std::vector<int32_t> CompletedChallenges;
    int32_t GamesPlayed = 0;
    int32_t TrackedChallenge = 0;
    int32_t TrackedTarotChallenge = 0;
    bool HasUnlockedCasino = false;
    bool HasUnlockedTarot = false;
    bool HasUnlockedTarotChallenges = false;
    bool HasPendingTarotUnlock = false;
    bool HasSuitLensClub = false;
    bool HasSuitLensDiamond = false;
    bool HasSuitLensSpade = false;
    bool HasSuitLensHeart = false;
    bool HasGoldLens = false;
    bool HasCardLens = false;
    bool HasCardCounter = false;
    bool HasBarkeepsFavor = false;
    std::array<bool, kRuneCount> UnlockedRunes{};
    std::array<bool, kRuneCount> HasSeenRuneTutorial{};
    bool HasTopCardLens = false;
    bool HasBossKey = false;
    bool HasBeatBoss = false;
    int32_t Bank = 0;
    int32_t CardsDealtThisGame = 0;
    bool GameOver = false;
    std::array<bool, kRuneCount> RuneCharges{};
    int32_t AdditionalCardIndex = 0;
    CardRef AdditionalCardData;
    int32_t DialogueIndex = 0;
    std::vector<int32_t> UnlockedDialogueBanks; // DialogueBankManager::BankName values
    bool AtCasino = false;
    std::vector<int32_t> TopScores;
    std::string PreferredLanguage;
    int32_t CardsUpgraded = 0;
    int32_t SlotMachineCoinsSpent = 0;
    bool FirstDrinkBought = false;

    // Every member of the file, in file order.
    static const std::vector<SaveMember>& Members();

    // What a new player starts with: no tracked challenges, no additional card, music and sound on,
    // five empty slots; everything else empty.
    static PlayerData NewPlayer();

    // Indented JSON (two spaces, "key": value, LF line ends); text that is not valid UTF-8 is
    // written with replacement characters, never refused.
    std::string ToJson() const;

    // Parses and checks a file's text. Nothing when the text is not one JSON object (the reason in
    // `error`); otherwise the record with every member read against what play can reach under
    // `limits`: a value outside is replaced by the least surprising reachable one, with one line in
    // `notes` naming the member. A file the game wrote itself needs no note.
    static std::optional<PlayerData> FromJson(std::string_view text, const SaveLimits& limits,
                                              SaveNotes* notes = nullptr, std::string* error = nullptr);
    // Values nested deeper than this inside the file are dropped while parsing.
    static constexpr int kMaxDepth = 16;
    // A card's modifiers above this are read as this.
    static constexpr int32_t kMaxModifier = SaveJson::kMaxModifier;

    // The score doublings one hand can carry: every point of the gold cards three times over (a split
    // and a luck draw can each repeat a card) and those of the cards on the table.
    int32_t MostDoublings() const;
    // The extra deals one hand can be granted: every gold card's once, and a split half's again.
    int32_t MostExtraDeals() const;
};

} // namespace ms
