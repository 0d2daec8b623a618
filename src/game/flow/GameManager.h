#pragma once
#include "engine/Event.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "game/scoring/HandScorer.h"
#include "rules/CardData.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ms {

class Animator;
class AudioSource;
class LocalizableTextMesh;
class TextMesh;
class ChallengeCard;
class CasinoLocationCard;
class LocationCard;
class SettingsButton;
class Table;
class TarotLocationCard;
struct CardTappedEventArgs;

// Runs a game from its first deal to game over: deals left, cards dealt, game over and payout,
// new games and the restore of a saved game.
class GameManager : public Manager<GameManager> {
public:
    enum class Location : int32_t { Table = 0, Shop = 1, Tarot = 2, Settings = 3, Casino = 4 };

    Event<> HandScored;
    Event<> GameOver;
    Event<> NewGameStarted;
    Event<> UpdateScores;

    // Scene values.
    int32_t m_deals = 3;
    AudioSource* m_audioSource = nullptr;
    std::string m_chipPickup = "chip_pickup";
    Animator* m_animator = nullptr;
    ChallengeCard* m_trackedChallengeCard = nullptr;
    std::vector<GameObject*> m_challengeChips; // one token per base challenge
    LocalizableTextMesh* m_drawsLeftText = nullptr;
    // How many cards are left before the pile is shuffled; localised, so a native player reads it too.
    LocalizableTextMesh* m_cardsLeftText = nullptr;
    // The saloon and its location cards.
    Table* m_table = nullptr;
    LocationCard* m_playButton = nullptr;
    LocationCard* m_shopButton = nullptr;
    LocationCard* m_casinoButton = nullptr;
    LocationCard* m_settingsButton = nullptr;
    LocationCard* m_tarotButton = nullptr;
    LocationCard* m_leaveTarotButton = nullptr;
    LocationCard* m_leaveSettingsButton = nullptr;
    std::vector<SettingsButton*> m_settingsButtons;
    TarotLocationCard* m_tarotLocationCard = nullptr;
    CasinoLocationCard* m_casinoLocationCard = nullptr;
    static constexpr double kLocationChangeSeconds = 1.0;

    int32_t m_dealsLeft = 3;
    int32_t m_cardsDealtThisGame = 0;
    int32_t m_trackedChallenge = -1;
    int32_t m_trackedTarotChallenge = -1;
    bool m_gameOver = false;
    bool m_quitGame = false;
    bool m_claimingGoldPrize = false;
    // This game's payout is made (a game restored as over was paid before it was saved).
    bool m_paidOut = false;
    Location m_location = Location::Table;
    bool m_locationChanging = false;
    bool m_playingLocationCasino = false;

    void Start() override;

    // Queries.
    bool IsGameOver() const { return m_gameOver; }
    bool IsClaimingPrize() const { return m_claimingGoldPrize; }
    int32_t GetDealsLeft() const { return m_dealsLeft; }
    bool CanDeal() const { return m_dealsLeft > 0; }
    int32_t GetCardsDealtThisGame() const { return m_cardsDealtThisGame; }
    bool IsAtCasino() const { return m_location == Location::Casino; }
    bool IsPlayingAtCasino() const { return m_playingLocationCasino; }
    bool IsChangingLocations() const { return m_locationChanging; }

    // Deal counting.
    void HandDealt();
    void AddDeal();
    void AddDeals(int32_t i);
    void SetDealsLeft(int32_t i);
    void UpdateDealsLeft();
    void UpdateCardsLeft();

    // The cycle.
    void Reset();
    void EndHand(int32_t score, HandScorer::HandTypes handType);
    // Re-evaluates the sheet for the cards on the table and decides game over; a game that is over
    // gets its game-over state shown, and its payout the first time only.
    void UpdateScoreSheet();
    void EndGame();
    Routine GameOverAsync(double delay);
    void RestoreGameState(int32_t dealsLeft, int32_t challenge, int32_t tarotChallenge,
                          int32_t cardsDealtThisGame, bool gameOver, bool isAtCasino);
    void UpdateTotalScoreAndCheckBonus();
    Routine UnselectAllAsync(double delay);

    // Challenges.
    void UpdateTrackedChallenge(int32_t challenge);
    void UpdateTarotChallenge(int32_t challenge);
    bool CheckChallengeRequirements(HandScorer::HandTypes handType) const;
    bool CheckTarotChallengeRequirements() const;
    Routine StartGoldifyFlowAsync(double delay);
    void OnCardTapped(const CardTappedEventArgs& args);
    static std::string ChallengeName(int32_t challenge);
    void CheckTarotStatus();
    void CheckCasinoStatus();

    // Locations.
    void GoToLocation(Location toLocation);
    void LoadIntoCasino();
    static const char* LocationName(Location location);
    static std::optional<Location> LocationFromName(std::string_view name);

private:
    void OnCardDealt();
    void OnCardsDealt();
    void OnCardsRestored();
    void PayOut();
    void CompleteTarotChallenge();
    void DropGoldPrize();
    Routine EndLocationChangeAfterDelay(double delay);
    void ArriveAtTable(Location from);
    void ArriveAtShop(Location from);
    void ArriveAtTarot();
    void ArriveAtSettings(Location from);
    void ArriveAtCasino();
    void SetLocationBools(Location to);
    void Focus(LocationCard* card, float stepsDelay);
    void ShowSheet(bool casino);

    RoutineHandle m_goldPrize;
    Subscription m_cardDealtSub;
    Subscription m_cardsDealtSub;
    Subscription m_cardsRestoredSub;
    Subscription m_cardTappedSub;
};

} // namespace ms
