#pragma once
#include "engine/Event.h"
#include "engine/Scene.h"
#include "engine/Storage.h"
#include "game/dialogue/DialogueBankManager.h"
#include "game/scoring/HandScorer.h"
#include "rules/CardData.h"
#include "rules/PlayerData.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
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
    // The save record (rules/PlayerData.h): the members of player.json, declared once in its member
    // table. Where each member's value lives in the running game is LiveMembers(), in the same order.
    using PlayerData = ms::PlayerData;

    static constexpr int32_t kRuneCount = static_cast<int32_t>(PlayerData::kRuneCount);
    static constexpr size_t kTopScoreCount = PlayerData::kTopScoreCount;
    static constexpr size_t kDisplayedCardCount = PlayerData::kSlotCount;
    // A file that cannot be read, or holds values play cannot reach, is kept under this suffix before
    // anything replaces it.
    static constexpr const char* kCorruptSuffix = ".corrupt";
    // Each save keeps the good file it replaces under this suffix, to resume from when the save cannot
    // be read.
    static constexpr const char* kBackupSuffix = ".bak";
    // A real save is a few KB: a file larger than this is no save and is never read.
    static constexpr size_t kMaxSaveBytes = 4 * 1024 * 1024;
    // While another file operation runs, the load tries again after this long.
    static constexpr double kLoadRetrySeconds = 0.5;

    // One member of player.json as the running game holds it.
    struct LiveMember {
        const char* Name;
        // From the table (its managers, or what was loaded for a part the scene lacks) into the record.
        std::function<void(const Player&, PlayerData&)> Collect;
        // From the record into the player: a field, the loaded copy of a manager's value, or a property.
        std::function<void(Player&, const PlayerData&)> Apply;
        // Applied through a property that announces itself (PlayerProgressUpdated), once every plain
        // value is in place, so each announcement sees the whole restored state.
        bool ThroughProperty = false;
    };
    // Every member of PlayerData::Members(), in the same order.
    static const std::vector<LiveMember>& LiveMembers();

    Event<> PlayerProgressUpdated;

    // A save that did not reach the disk. Raised once for each cause until a save goes through again,
    // so a full disk is told once, not at every deal.
    struct SaveFailedEventArgs {
        WriteFailure Cause = WriteFailure::None;
        std::string Error; // the system's words, for logs and the command line
    };
    Event<SaveFailedEventArgs> SaveFailed;

    // Scene values.
    std::string m_filename = "player.json";
    GameObject* m_postLoadObject = nullptr;
    TextMesh* m_topScoresText = nullptr;

    std::string m_fullPath;
    bool m_dataLoaded = false;
    // The file is being read or deleted (a save on its way to the disk is Saving()).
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
    // Writes the state as it is now on a worker thread and returns; the outcome is taken up in a later
    // frame. One write of the file at a time: a save point reached meanwhile is written once that one
    // lands, the newest of them only.
    void SavePlayerData();
    // A save is on its way to the disk, or waits for the one that is.
    bool Saving() const {
        return m_write != nullptr;
    }
    // Waits for the save under way and writes the one waiting, for when the game closes.
    void FinishSaving();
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
    // What play can reach in this scene (its deals, sheet layouts and dialogue banks), for reading a
    // save against it.
    SaveLimits CurrentSaveLimits() const;
    // The same from the game's own values alone, without a scene.
    static SaveLimits BaseSaveLimits();
    // True when a file that failed to load could not be kept aside: saving then stays off for this
    // run rather than overwrite the only copy.
    bool SavingBlocked() const {
        return m_savingBlocked;
    }
    // Why the last save did not reach the disk; None once one has (or before any was tried).
    WriteFailure LastSaveFailure() const {
        return m_saveFailure;
    }

    void Update(float dt) override;

protected:
    void OnAwake() override;
    void OnDestroyed() override;

private:
    void StartWriting(std::string text);
    // Takes up the save under way once it has landed (waiting for it when `wait`), then starts the
    // one waiting.
    void PollWriting(bool wait);
    void FinishWriting();
    Routine StayAwakeWhileSaving();
    void StartReading();
    void FinishReading();
    void ApplyPlayerData(const PlayerData& data);
    // Applies the members `which` selects: plain values first, then the properties.
    void ApplyMembers(const PlayerData& data, const std::function<bool(const SaveMember&)>& which);
    std::optional<PlayerData> ReadRecord(const std::string& text, SaveNotes& notes, std::string& error) const;
    // player.json cannot be used: kept aside, then the last good copy is tried.
    void Unusable(const std::string& reason);
    void FinishReadingBackup(const AsyncTextRead& read);
    void Restore(PlayerData data, bool fromBackup);
    // The failure path: a new player's state, with a log line saying why.
    void StartAsNewPlayer(const std::string& why);
    std::string BackupName() const {
        return m_filename + kBackupSuffix;
    }
    // Keeps the text of a file that was read with repairs beside it, before a save replaces it.
    void KeepAside(const std::string& text);
    void FinishLoading();
    // Every save that was tried ends here: a failure is told once per cause, a success clears them.
    void SaveFinished(const WriteResult& result);
    // Saving is off for this run, for `why`.
    void BlockSaving(WriteResult why);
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
    // The read under way is of the last good copy; why player.json could not be used.
    bool m_readingBackup = false;
    std::string m_unusable;
    bool m_savingBlocked = false;
    WriteResult m_blockedBy;
    WriteFailure m_saveFailure = WriteFailure::None;
    std::set<WriteFailure> m_toldSaveFailures;
    // What player.json holds when it is known good (read cleanly or written by us), and what the last
    // good copy holds as far as this run knows.
    std::optional<std::string> m_lastGoodText;
    std::optional<std::string> m_backupText;
    // The save under way: the last good copy it keeps (when it keeps one) and what it writes to the
    // file; then the record of the newest save point reached while it ran, written next.
    std::unique_ptr<AsyncWrite> m_write;
    std::optional<std::string> m_writingBackup;
    std::string m_writingText;
    std::optional<std::string> m_waitingText;
    // The scene is going: a failed save is logged, with no notice left to show it.
    bool m_closing = false;
    RoutineHandle m_awake;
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
