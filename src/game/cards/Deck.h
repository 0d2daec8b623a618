#pragma once
#include "engine/Event.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "rules/CardData.h"

#include <functional>
#include <vector>

namespace ms {

class Animator;
class Card;
class Random;

// The draw pile: builds and shuffles the deck (with the player's gold bonuses, without the cards the
// boss destroyed), shows it as a stack of face-down cards, and deals into the empty slots of the row
// through one timed deal routine that refills an exhausted pile on the spot.
class Deck : public Manager<Deck> {
public:
    static constexpr double kDealInterval = 0.15;      // between two cards of a deal
    static constexpr double kReplacementDelay = 0.75;  // before a replacement card arrives
    static constexpr double kRefillShuffleWait = 1.25; // the shuffle animation of a refill
    static constexpr double kShuffleAnimationWait = 1.5;
    static constexpr double kRestoreDelay = 0.35;
    static constexpr float kStackCardSpacing = 0.005f;
    static constexpr int kStackBaseCards = 9; // keeps the stack's bottom at 0.05 whatever its count
    static constexpr float kStackTurnDegrees = 180.f;
    static constexpr int kStackJitterMin = -4; // whole degrees, upper bound excluded
    static constexpr int kStackJitterMax = 4;
    static constexpr float kPulseIntensity = 0.25f;
    static constexpr float kPulseSharpness = 0.25f;

    Event<> CardsWillDeal;
    Event<> CardDealt;
    Event<> CardsDealt;
    Event<> CardsRestored;

    // The draw pile; index 0 is the top card, the next one dealt.
    std::vector<CardRef> Cards;

    // Scene values.
    GameObject* m_drawPileTransform = nullptr;
    Template m_cardTemplate;
    Template m_cardStackCardTemplate;
    Animator* m_shuffleAnimator = nullptr;

    // Building and viewing the pile.
    void Reset(bool shuffle, bool buildDrawPile);
    void Shuffle();
    void BuildDrawPile();
    void RemoveCardFromDrawPile();
    void HideStack();
    void ShowStack();
    bool IsStackHidden() const { return m_stackHidden; }
    void StartSheenOnDeck();
    void StopSheenOnDeck();
    Routine ResetWithShuffleAnimation();
    // The top object of the visual stack, or none.
    GameObject* TopStackCard() const;

    // Queries.
    int32_t GetDeckAmountForSuit(CardData::Suits suit) const;
    int32_t GetDeckAmountForValue(int32_t value) const;
    bool IsDealing() const { return m_isDealing; }
    void PrintDeck() const;

    // Gold bonuses and destroyed cards.
    void UpdateCardBonuses(const CardData& cd);
    // Takes out of the pile every card whose face lies in the row, calling `removed` for each; the
    // pile and the table then hold each card of the deck once.
    void LeaveOutCardsOnTable(const std::function<void()>& removed = nullptr);
    void DestroyCard(CardRef c);
    int32_t DestroyedCardCount() const { return static_cast<int32_t>(m_destroyedCards.size()); }
    void ResetDestroyedCards() { m_destroyedCards.clear(); }

    // Deals.
    // Whether a deal request now would be taken: a deal, or a new game once the game is over.
    bool AcceptsDealRequest() const;
    void DealCards();
    void DealInitialCards(double delay);
    void DealReplacementCard(int32_t index);
    void DealFakeCards();
    void DealLoversChallenge();
    void DealDevilChallenge();
    void DealPriestessChallenge();
    void DealMoonChallenge();
    void DealGoldCardOptions(double delay, bool giveScoreModifiedCards);
    void DealRestoredCards(std::vector<CardRef> restoredCards, int32_t additionalCardIndex,
                           CardRef additionalCardData);

    // The pile's shuffle (DeckOrder's) through the scene's random source.
    static void ShuffleCards(std::vector<CardRef>& cards, Random& random);

    bool m_isDealing = false;
    bool m_stackHidden = false;
    std::vector<CardRef> m_destroyedCards;

private:
    struct DealFlags {
        double delay = 0;
        bool discardFirst = true;
        bool refresh = true;
        bool wobble = true;
        bool replacement = false;
    };

    Routine DealRoutine(DealFlags flags);
    Routine RefillAsync(bool duringLoop);
    Routine PlayShuffleAsync();
    Routine FakeDealAsync();
    Routine GoldOptionsAsync(std::vector<CardRef> options, double delay);
    Routine RestoreAsync(std::vector<CardRef> restoredCards, int32_t additionalCardIndex,
                         CardRef additionalCardData);
    void DealFixedHand(std::vector<CardRef> hand);
    void DealChallenge();
    Card* CreateCardObject(const CardRef& record);
    bool GameEnded() const;
    // The tap gate, a row not wholly held and no deal running: what every deal request must pass.
    bool PassesDealChecks() const;
    void StopDealOnFinishedTable();
    void SaveIfAllowed();
};

} // namespace ms
