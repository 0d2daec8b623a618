#pragma once
#include "engine/Event.h"
#include "engine/Scene.h"
#include "game/dialogue/DialogueBankManager.h"
#include "game/scoring/HandScorer.h"
#include "rules/CardData.h"

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ms {

class Log;
class TextMesh;

// Everything the game remembers about the player between games and runs, and the save file that
// keeps it: player.json in the persistent data folder.
class Player : public Manager<Player> {
public:
    static constexpr int32_t kRuneCount = 6;
    static constexpr size_t kTopScoreCount = 4;
    static constexpr size_t kDisplayedCardCount = 5;
    // A file that cannot be read is kept under this suffix before a new player's state takes over.
    static constexpr const char* kCorruptSuffix = ".corrupt";
    // While another file operation runs, the load tries again after this long.
    static constexpr double kLoadRetrySeconds = 0.5;

    // The save record: the members of player.json in file order. Reading fills every member it finds
    // and leaves the others at their empty value (false, 0, none).
    struct PlayerData {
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
        std::map<HandScorer::HandTypes, int32_t> ScoredHands;
        std::map<HandScorer::HandTypes, bool> TutorializedHands;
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
        std::vector<DialogueBankManager::BankName> UnlockedDialogueBanks;
        bool AtCasino = false;
        std::vector<int32_t> TopScores;
        std::string PreferredLanguage;
        int32_t CardsUpgraded = 0;
        int32_t SlotMachineCoinsSpent = 0;
        bool FirstDrinkBought = false;

        // Indented JSON (two spaces, "key": value, LF line ends); text that is not valid UTF-8 is
        // written with replacement characters, never refused.
        std::string ToJson() const;
        // Parses and checks a file's text without a scene. Nothing when the text is not one JSON
        // object (the reason in `error`); otherwise the record, every value outside what the game can
        // write replaced by its safe reading, one log line per member that needed it.
        static std::optional<PlayerData> FromJson(std::string_view text, Log& log,
                                                  std::string* error = nullptr);
        // Values nested deeper than this inside the file are dropped while parsing.
        static constexpr int kMaxDepth = 16;
        // A card's modifiers above this are read as this: no play gets near it, and a deal grants
        // one extra deal per point.
        static constexpr int32_t kMaxModifier = 64;
    };

    Event<> PlayerProgressUpdated;

    // Scene values.
    std::string m_filename = "player.json";
    GameObject* m_postLoadObject = nullptr;
    TextMesh* m_topScoresText = nullptr;

    std::string m_fullPath;
    bool m_dataLoaded = false;
    bool m_activeIO = false;
    std::vector<CardRef> m_displayedCards;
    std::vector<CardRef> m_deckCards;
    std::vector<CardRef> m_goldCards;
    std::vector<int32_t> m_completedChallenges;
    std::map<HandScorer::HandTypes, int32_t> m_scoredHands;
    std::map<HandScorer::HandTypes, bool> m_tutorializedHands;
    int32_t m_dealCount = 0;
    int32_t m_gamesPlayed = 0;
    CardData::Challenges TrackedChallenge = CardData::Challenges::None;
    CardData::Challenges TrackedTarotChallenge = CardData::Challenges::None;
    bool CanSave = false;
    bool HasUnlockedCasino = false;
    bool HasUnlockedTarot = false;
    bool MusicOn = false;
    bool SFXOn = false;
    bool VibrationOn = false;
    bool FreeCasinoCredit = false;
    bool HasUnlockedTarotChallenges = false;
    bool HasPendingTarotReward = false;
    bool HasBeatBoss = false;
    int32_t Bank = 0;
    int32_t CardsDealtThisGame = 0;
    bool GameOver = false;
    bool AtCasino = false;
    int32_t CardsUpgraded = 0;
    int32_t SlotMachineCoinsSpent = 0;
    bool FirstDrinkBought = false;
    int32_t m_additionalCardIndex = -1;
    CardRef m_additionalCardData;
    bool m_hasSeenIntro = false;
    bool m_hasSeenShopIntro = false;
    bool m_hasSeenCasinoIntro = false;
    bool m_hasSeenTarotChallengeTutorial = false;
    bool m_hasFinishedFirstGame = false;
    bool m_hasSeenRuneGameOverTutorial = false;
    std::array<bool, kRuneCount> m_hasSeenRuneTutorial{};
    std::vector<int32_t> m_topScores;

    // Owned items: every setter raises PlayerProgressUpdated, also for an unchanged value.
#define MS_OWNED_ITEM(Name, field)                                                                           \
    bool Name() const {                                                                                      \
        return field;                                                                                        \
    }                                                                                                        \
    void Set##Name(bool value) {                                                                             \
        field = value;                                                                                       \
        PlayerProgressUpdated.Raise(this);                                                                   \
    }
    MS_OWNED_ITEM(HasSuitLensClub, m_hasSuitLensClub)
    MS_OWNED_ITEM(HasSuitLensDiamond, m_hasSuitLensDiamonds)
    MS_OWNED_ITEM(HasSuitLensSpade, m_hasSuitLensSpades)
    MS_OWNED_ITEM(HasSuitLensHeart, m_hasSuitLensHearts)
    MS_OWNED_ITEM(HasTopCardLens, m_hasTopCardLens)
    MS_OWNED_ITEM(HasGoldLens, m_hasGoldLens)
    MS_OWNED_ITEM(HasCardLens, m_hasCardLens)
    MS_OWNED_ITEM(HasCardCounter, m_hasCardCounter)
    MS_OWNED_ITEM(HasBossKey, m_hasBossKey)
    MS_OWNED_ITEM(HasBarkeepsFavor, m_hasBarkeepsFavor)
    MS_OWNED_ITEM(HasRedrawRune, m_hasRedrawRune)
    MS_OWNED_ITEM(HasIncrementRune, m_hasIncrementRune)
    MS_OWNED_ITEM(HasDecrementRune, m_hasDecrementRune)
    MS_OWNED_ITEM(HasJoinRune, m_hasJoinRune)
    MS_OWNED_ITEM(HasSplitRune, m_hasSplitRune)
    MS_OWNED_ITEM(HasSuitRune, m_hasSuitRune)
#undef MS_OWNED_ITEM

    // The six rune flags in rune order (redraw, increment, decrement, join, split, suit).
    std::array<bool, kRuneCount> UnlockedRunes() const;

    void GamePlayed(int32_t score);
    void AddCompletedChallenge(CardData::Challenges challenge);
    bool HasCompletedChallenge(CardData::Challenges challenge) const;
    bool HasCompletedBaseChallenges() const;
    bool HasCompletedTarotChallenges() const;
    CardData::Challenges GetNextChallenge() const;
    CardData::Challenges GetNextTarot() const;
    void AddGoldCard(const CardRef& cardData);
    CardRef GetSpecialCardStats(const CardData& cardData) const;
    bool HasSeenIntro() const {
        return m_hasSeenIntro;
    }
    void MarkIntroSeen() {
        m_hasSeenIntro = true;
    }
    bool HasSeenTarotChallengeTutorial() const {
        return m_hasSeenTarotChallengeTutorial;
    }
    void CompleteTarotChallengeTutorial() {
        m_hasSeenTarotChallengeTutorial = true;
    }
    void GiveShopIntro();
    void GiveCasinoIntro();
    void GivePostFirstGameTutorial();
    void GiveRuneGameOverTutorial();
    void GiveTarotChallengeTutorial();
    void GiveRuneTutorial(int32_t runeType);
    void GiveTutorialOnHand(HandScorer::HandTypes handType);
    // The top scores as shown: one decimal number per line, lines joined by "\r\n".
    std::string TopScoresText() const;

    // The save file.
    static std::string GetSaveFileName() {
        return "player.json";
    }
    void SavePlayerData();
    void LoadPlayerData();
    void DeleteSave();
    void RestoreState();
    bool DataLoaded() const {
        return m_dataLoaded;
    }
    // The file held a game in progress: cards in the row to deal back with RestoreState.
    bool HasSavedTable() const;
    // The record a save writes now, from the player and the table.
    PlayerData CollectPlayerData() const;
    // True when a file that failed to load could not be kept aside: saving then stays off for this
    // run rather than overwrite the only copy.
    bool SavingBlocked() const {
        return m_savingBlocked;
    }

    void Update(float dt) override;

protected:
    void OnAwake() override;

private:
    void StartReading();
    void FinishReading();
    void ApplyPlayerData(const PlayerData& data);
    void LoadFailed(const std::string& reason, bool keepFile);
    void FinishLoading();
    void ShowTopScores();
    std::string PreferredLanguageName() const;
    void ApplyLanguage(const std::string& preferred);

    bool m_hasSuitLensClub = false;
    bool m_hasSuitLensDiamonds = false;
    bool m_hasSuitLensSpades = false;
    bool m_hasSuitLensHearts = false;
    bool m_hasTopCardLens = false;
    bool m_hasGoldLens = false;
    bool m_hasCardLens = false;
    bool m_hasCardCounter = false;
    bool m_hasBarkeepsFavor = false;
    bool m_hasBossKey = false;
    bool m_hasRedrawRune = false;
    bool m_hasIncrementRune = false;
    bool m_hasDecrementRune = false;
    bool m_hasJoinRune = false;
    bool m_hasSplitRune = false;
    bool m_hasSuitRune = false;

    // The load: a pending start waiting for another file operation, then the read on its thread.
    bool m_loadPending = false;
    double m_loadRetryAt = 0;
    std::unique_ptr<AsyncTextRead> m_read;
    bool m_savingBlocked = false;
    // RestoreState was asked for before loading finished.
    bool m_restorePending = false;
    // The saved row is being dealt back; saving waits for it.
    bool m_restoringTable = false;
    Subscription m_cardsRestoredSub;
    // Loaded values of other managers, written back as they were when the scene lacks the manager.
    int32_t m_baseScore = 0;
    std::array<bool, kRuneCount> m_runeCharges{};
    int32_t m_dialogueIndex = 0;
    std::vector<DialogueBankManager::BankName> m_unlockedDialogueBanks;
    std::string m_preferredLanguage;
};

} // namespace ms
