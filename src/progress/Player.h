/*
 * Keeps the player's progress, cards, counters, tutorial flags and owned items in one manager that
 * other components look up through the scene, as the tarot state dump does. State comes in two
 * kinds. Most fields are public, and writing them tells nobody; the owned items are private and
 * change from outside only through setters that raise PlayerProgressUpdated. The plain fields all
 * have initializers, so a Player that has not loaded a save still holds defined values. A new
 * scalar field needs one too.
 */
#pragma once
#include "cards/CardData.h"
#include "platform/Event.h"
#include "platform/Scene.h"
#include "scoring/HandScorer.h"

#include <array>
#include <map>
#include <string>
#include <vector>

namespace ms {

class TextMesh;

// Everything the game remembers about the player between games and runs.
class Player : public Manager<Player> {
public:
    Event<> PlayerProgressUpdated;

    // Scene values.
    std::string m_filename = "player.json";
    // Raw pointers that start null. The class declares no destructor, so destroying a Player does
    // not delete what they point to.
    GameObject* m_postLoadObject = nullptr;
    TextMesh* m_topScoresText = nullptr;

    std::string m_fullPath;
    bool m_dataLoaded = false;
    bool m_activeIO = false;
    std::vector<CardRef> m_displayedCards;
    std::vector<CardRef> m_deckCards;
    std::vector<CardRef> m_goldCards;
    // Holds challenges as plain integers while the methods below take the enum, so code that
    // touches the list directly has to cast.
    std::vector<int32_t> m_completedChallenges;
    // Reading either map with operator[] inserts a 0 or false entry for a hand that was not there.
    // Use find or count where a lookup must not change the map.
    std::map<HandScorer::HandTypes, int32_t> m_scoredHands;
    std::map<HandScorer::HandTypes, bool> m_tutorializedHands;
    int32_t m_dealCount = 0;
    int32_t m_gamesPlayed = 0;
    CardData::Challenges TrackedChallenge = CardData::Challenges::None;
    CardData::Challenges TrackedTarotChallenge = CardData::Challenges::None;
    bool CanSave = false;
    bool HasUnlockedCasino = false;
    bool HasUnlockedTarot = false;
    // These three start off in a fresh object, so a default of "on" has to be set explicitly.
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
    // Starts at -1, which is no valid index, so test it before indexing a card list with it.
    int32_t m_additionalCardIndex = -1;
    CardRef m_additionalCardData;
    bool m_hasSeenIntro = false;
    bool m_hasSeenShopIntro = false;
    bool m_hasSeenCasinoIntro = false;
    bool m_hasSeenTarotChallengeTutorial = false;
    bool m_hasFinishedFirstGame = false;
    bool m_hasSeenRuneGameOverTutorial = false;
    // The braces set all six flags to false. There are as many flags as rune items below, and an
    // index must stay within 0 to 5 because operator[] does not check it.
    std::array<bool, 6> m_hasSeenRuneTutorial{};
    std::vector<int32_t> m_topScores;

    // Owned items: every setter raises PlayerProgressUpdated, also for an unchanged value.
#define MS_OWNED_ITEM(Name, field)                                                                               \
    bool Name() const { return field; }                                                                          \
    void Set##Name(bool value) {                                                                                 \
        field = value;                                                                                           \
        PlayerProgressUpdated.Raise(this);                                                                       \
    }
    // Each line makes a getter and a setter. The setter stores the value before it raises the
    // event, so a listener that calls the getter already sees the new value: after
    // SetHasGoldLens(true), HasGoldLens() returns true inside the handler. Setting several items
    // raises the event once per item, so an early listener sees the later items still unchanged.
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

    void GamePlayed(int32_t score);
    void AddCompletedChallenge(CardData::Challenges challenge);
    bool HasCompletedChallenge(CardData::Challenges challenge) const;
    bool HasCompletedBaseChallenges() const;
    bool HasCompletedTarotChallenges() const;
    CardData::Challenges GetNextChallenge() const;
    CardData::Challenges GetNextTarot() const;
    void AddGoldCard(const CardRef& cardData);
    CardRef GetSpecialCardStats(const CardData& cardData) const;
    bool HasSeenIntro() const { return m_hasSeenIntro; }
    // Only sets the flag: it neither raises PlayerProgressUpdated nor writes the save file.
    void MarkIntroSeen() { m_hasSeenIntro = true; }
    bool HasSeenTarotChallengeTutorial() const { return m_hasSeenTarotChallengeTutorial; }
    void CompleteTarotChallengeTutorial() { m_hasSeenTarotChallengeTutorial = true; }
    void GiveShopIntro();
    void GiveCasinoIntro();
    void GivePostFirstGameTutorial();
    void GiveRuneGameOverTutorial();
    void GiveTarotChallengeTutorial();
    void GiveRuneTutorial(int32_t runeType);
    void GiveTutorialOnHand(HandScorer::HandTypes handType);

    // The save file.
    void SavePlayerData();
    void LoadPlayerData();
    void DeleteSave();
    void RestoreState();
    bool DataLoaded() const { return m_dataLoaded; }

private:
    // Backing fields of the generated accessors. A member function that assigns one directly skips
    // the event, so listeners would not learn of the change.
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
};

} // namespace ms
