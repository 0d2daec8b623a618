/*
 * Drives the deck through its whole range: building and shuffling the pile, the visible stack,
 * ordinary and special deals, refills, restores, and the lens, sheen and fan that show its cards.
 * Deals run as routines over many frames, so the tests step the table by exact frame counts and
 * check the frame before a card lands as well as the frame on which it does. DeckEvents counts
 * what the deck announces, since the kinds of deal differ in which events they raise. Several
 * tests write the pile directly to set up a shortage; the player's intro flag then decides how the
 * refill behaves.
 */
#include "CardTableFixture.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Math.h"
#include "engine/MeshRenderer.h"
#include "game/ArtNames.h"
#include "game/cards/CardSheen.h"
#include "game/cards/DeckFanout.h"
#include "game/cards/RevealTopCard.h"
#include "rules/CardNotation.h"

#include <gtest/gtest.h>

namespace ms {
namespace {

using S = CardData::Suits;

// Counts the deck's four events from the moment it is built, so it is created just before the
// action under test. The handlers hold `this`, so the object has to stay where it was built and
// must not be copied or moved.
struct DeckEvents {
    int willDeal = 0, dealt = 0, dealtAll = 0, restored = 0;
    Subscription a, b, c, d;
    explicit DeckEvents(Deck& deck) {
        a = deck.CardsWillDeal.Subscribe([this](void*, const EmptyEventArgs&) { ++willDeal; });
        b = deck.CardDealt.Subscribe([this](void*, const EmptyEventArgs&) { ++dealt; });
        c = deck.CardsDealt.Subscribe([this](void*, const EmptyEventArgs&) { ++dealtAll; });
        d = deck.CardsRestored.Subscribe([this](void*, const EmptyEventArgs&) { ++restored; });
    }
};

// The Ace down to the 10 of Spades, for slots 0 to 4. Each call makes new records, so a test may
// change them without touching another table's.
std::vector<CardRef> FiveCards() {
    return {MakeCard(S::Spades, 14), MakeCard(S::Spades, 13), MakeCard(S::Spades, 12),
            MakeCard(S::Spades, 11), MakeCard(S::Spades, 10)};
}

// Compares suit and value only, not modifiers or identity. A null record matches nothing, so an
// empty one fails the check without being read.
bool Same(const CardRef& a, S suit, int value) {
    return a && a->Suit == suit && a->Value == value;
}

// Frames of 1/60 s until `seconds` have passed since a routine waited.
int FramesFor(double seconds) {
    // Adding a half rounds to the nearest frame. Plain truncation would lose a frame whenever the
    // product lands just below a whole number.
    return static_cast<int>(seconds * 60.0 + 0.5);
}

TEST(Deck, AFreshDeckIsInSuitThenValueOrder) {
    test::CardTable t;
    t.deck->Reset(false, false);
    ASSERT_EQ(t.deck->Cards.size(), 52u);
    for (int i = 0; i < 52; ++i) {
        // The index gives the card: 0 is the 2 of Clubs, 13 the 2 of the second suit and 51 the
        // Ace of Spades.
        EXPECT_EQ(static_cast<int>(t.deck->Cards[static_cast<size_t>(i)]->Suit), i / 13);
        EXPECT_EQ(t.deck->Cards[static_cast<size_t>(i)]->Value, i % 13 + 2);
        EXPECT_EQ(t.deck->Cards[static_cast<size_t>(i)]->Challenge, CardData::Challenges::None);
    }
    EXPECT_EQ(t.deck->GetDeckAmountForSuit(S::Hearts), 13);
    EXPECT_EQ(t.deck->GetDeckAmountForValue(14), 4);
}

TEST(Deck, DestroyedCardsAreLeftOutAndGoldCardsLendTheirModifiers) {
    test::CardTable t;
    t.deck->DestroyCard(MakeCard(S::Clubs, 2));
    // The destroyed card carries a deal modifier and the fresh deck's Ace of Hearts does not. It
    // is left out all the same, so the match goes by suit and value.
    t.deck->DestroyCard(MakeCard(S::Hearts, 14, 1, 0));
    t.deck->DestroyCard(MakeCard(S::Spades, 7));
    t.player->AddGoldCard(MakeCard(S::Diamonds, 12, 1, 2));
    t.deck->Reset(false, false);
    EXPECT_EQ(t.deck->Cards.size(), 49u);
    EXPECT_EQ(t.deck->DestroyedCardCount(), 3);
    // With the 2 of Clubs destroyed, the unshuffled pile starts at the 3.
    EXPECT_TRUE(Same(t.deck->Cards[0], S::Clubs, 3));
    for (const CardRef& cd : t.deck->Cards) {
        EXPECT_FALSE(Same(cd, S::Hearts, 14));
        const bool gold = Same(cd, S::Diamonds, 12);
        EXPECT_EQ(cd->DealModifier, gold ? 1 : 0);
        EXPECT_EQ(cd->ScoreModifier, gold ? 2 : 0);
    }
    // The deck's record is its own: the gold list's record is not in the pile.
    const CardRef gold = t.player->GetSpecialCardStats(CardData(S::Diamonds, 12, 0, 0));
    // The count goes by pointer, so it finds the gold list's own record and not a card that merely
    // equals it.
    EXPECT_EQ(std::count(t.deck->Cards.begin(), t.deck->Cards.end(), gold), 0);
    t.deck->ResetDestroyedCards();
    t.deck->Reset(false, false);
    EXPECT_EQ(t.deck->Cards.size(), 52u);
}

// Fisher-Yates from the end through the scene's random source: the order for a seed is fixed, so
// a change to the shuffle, the fresh order or the draws shows here.
TEST(Deck, TheShuffleGivesEachSeedItsOwnFixedOrder) {
    struct Case {
        uint64_t seed;
        const char* order; // top first
    };
    const Case cases[] = {
        {1, "7C 3C 7S 6S 10D QS 9D JD 5S 6C JS 2S 7H "
            "9C 8C 4S AD QD 3H 3S 10H JC 7D 8S 4C 8D "
            "9S 5C 3D 10C AS KS KC 6D QC 2D 4H 5D 5H "
            "KH 9H 2H JH QH 2C AH 10S KD AC 6H 4D 8H"},
        {42, "7D JH 9H KS QD 6D 3S 5D AC 6H QH 5C JC "
             "QC 3H QS 5H 8D 2H 2S JS 4S 4H 9S JD 7H "
             "6C 10D 9D 6S 10S KC 8S 2D KH 8C AH 4D 9C "
             "8H 10C 3C 7S 10H KD 4C 5S 7C AD 2C AS 3D"},
    };
    for (const Case& c : cases) {
        test::CardTable t;
        // Seeded right before the shuffle, so that random numbers drawn while the table was built
        // cannot shift the order.
        t.scene->Rng().Seed(c.seed);
        t.deck->Reset(true, false);
        EXPECT_EQ(CardNotation::FormatHand(t.deck->Cards), c.order) << "seed " << c.seed;
    }
}

TEST(Deck, UpdateCardBonusesReachesEveryCopy) {
    test::CardTable t;
    t.deck->Reset(false, false);
    // A second 5 of Hearts makes 53 cards. An update that stopped at the first match would touch
    // one of them and not both.
    t.deck->Cards.push_back(MakeCard(S::Hearts, 5));
    t.deck->UpdateCardBonuses(CardData(S::Hearts, 5, 2, 1));
    int touched = 0;
    for (const CardRef& cd : t.deck->Cards)
        if (Same(cd, S::Hearts, 5)) {
            ++touched;
            EXPECT_EQ(cd->DealModifier, 2);
            EXPECT_EQ(cd->ScoreModifier, 1);
        } else {
            EXPECT_EQ(cd->DealModifier, 0);
        }
    EXPECT_EQ(touched, 2);
}

TEST(Deck, TheStackRisesWithItsCountAndTurnsAtTheTable) {
    test::CardTable t;
    t.deck->Reset(true, true);
    GameObject& pile = *t.deck->m_drawPileTransform;
    ASSERT_EQ(pile.ChildCount(), 52u);
    // The pile's height is (count + 9) * 0.005 and each card lies 0.005 below the one above. For
    // 52 cards that is 0.305, and the last card, 51 steps down, ends at 0.305 - 0.255 = 0.05.
    EXPECT_NEAR(pile.localPosition.y, (52 + 9) * 0.005f, 1e-5f);
    for (size_t i = 0; i < 52; ++i) {
        GameObject& card = *pile.Child(i);
        EXPECT_EQ(card.name, t.deck->Cards[i]->HumanReadableCardString(true));
        EXPECT_NEAR(card.localPosition.y, -0.005f * static_cast<float>(i), 1e-5f);
        const float turn = YawDegrees(card.localRotation);
        // Measures the angle from a half turn across the wrap: a turn of -178 gives -358, whose
        // remainder is 2 degrees. A plain difference would fail for turns just past 180.
        const float fromHalf = std::abs(std::remainder(turn - 180.f, 360.f));
        EXPECT_LE(fromHalf, 4.f + 1e-3f) << turn;
    }
    // The bottom card stays at 0.05 whatever the count.
    EXPECT_NEAR(pile.localPosition.y + pile.Child(51)->localPosition.y, 0.05f, 1e-5f);

    // Removing takes the top; a rebuild replaces the old stack at the end of the frame.
    t.deck->RemoveCardFromDrawPile();
    t.Step();
    EXPECT_EQ(pile.ChildCount(), 51u);
    // Changing the list does not touch the stack, which follows only when it is rebuilt. Ten cards
    // put it at 19 * 0.005 = 0.095, and the last card is again at 0.05.
    t.deck->Cards.resize(10);
    t.deck->BuildDrawPile();
    t.Step();
    EXPECT_EQ(pile.ChildCount(), 10u);
    EXPECT_NEAR(pile.localPosition.y, 19 * 0.005f, 1e-5f);

    // Hidden, the stack is not rebuilt.
    t.deck->HideStack();
    EXPECT_FALSE(pile.ActiveSelf());
    t.deck->Cards.resize(3);
    t.deck->BuildDrawPile();
    t.Step();
    // The list holds three cards by now, but the hidden stack still has its ten.
    EXPECT_EQ(pile.ChildCount(), 10u);
    t.deck->ShowStack();
    EXPECT_TRUE(pile.ActiveSelf());
}

TEST(Deck, AtTheCasinoTheStackLiesStraightWithTheCasinoBack) {
    test::CardTable t;
    // Set before the reset, because the stack's cards get their back and their turn while the
    // stack is built.
    t.gm->m_location = GameManager::Location::Casino;
    t.deck->Reset(true, true);
    t.Step();
    GameObject& top = *t.deck->m_drawPileTransform->Child(0);
    EXPECT_NEAR(std::abs(YawDegrees(top.localRotation)), 180.f, 1e-3f);
    auto* back = top.GetComponent<MeshRenderer>();
    EXPECT_EQ(back->material->GetTexture(art::kCardBaseProp), art::kCasinoCardBacker);
    EXPECT_EQ(back->material->GetTexture(art::kCardMaskProp), art::kCasinoCardMask);
}

TEST(Deck, DealingWithTwoHeldCardsDealsThreeLowestSlotFirst) {
    test::CardTable t;
    t.deck->Reset(true, true);
    auto cards = t.Place(FiveCards());
    cards[1]->TapHandler(true, false, false);
    cards[3]->TapHandler(true, false, false);
    // Copied before the deal, which takes its cards from the front of the pile. These three should
    // land in slots 0, 2 and 4 in this order.
    const std::vector<CardRef> top(t.deck->Cards.begin(), t.deck->Cards.begin() + 3);
    const int32_t deals = t.gm->GetDealsLeft();
    DeckEvents ev(*t.deck);

    // The first card lands within the call itself; the others follow one interval apart.
    t.deck->DealCards();
    EXPECT_EQ(ev.willDeal, 1);
    EXPECT_EQ(t.gm->GetDealsLeft(), deals - 1);
    EXPECT_TRUE(t.deck->IsDealing());
    // Saving is held off while the row has gaps and comes back at the end of the deal, so a
    // half-dealt row is not written.
    EXPECT_FALSE(t.player->CanSave);
    // A reference to the row's live slots, so later reads see the cards that have landed in the
    // meantime.
    const auto& row = t.display->GetCards();
    ASSERT_NE(row[0], nullptr);
    EXPECT_EQ(row[0]->GetCardData(), top[0]);
    EXPECT_EQ(row[1], cards[1]);
    EXPECT_EQ(row[2], nullptr);
    EXPECT_EQ(row[3], cards[3]);
    EXPECT_EQ(row[4], nullptr);
    EXPECT_EQ(ev.dealt, 1);

    const int interval = FramesFor(Deck::kDealInterval);
    // One frame short of the interval the slot must still be empty, and the next frame fills it.
    // Together the two checks pin the wait to the frame.
    t.Step(interval - 1);
    EXPECT_EQ(row[2], nullptr);
    t.Step();
    ASSERT_NE(row[2], nullptr);
    EXPECT_EQ(row[2]->GetCardData(), top[1]);
    EXPECT_EQ(ev.dealt, 2);
    t.Step(interval - 1);
    EXPECT_EQ(row[4], nullptr);
    t.Step();
    ASSERT_NE(row[4], nullptr);
    EXPECT_EQ(row[4]->GetCardData(), top[2]);
    EXPECT_EQ(ev.dealt, 3);
    EXPECT_EQ(ev.dealtAll, 0);
    // The deal waits one more interval after its last card before it reports that all are dealt.
    t.Step(interval);
    EXPECT_EQ(ev.dealtAll, 1);
    EXPECT_FALSE(t.deck->IsDealing());
    EXPECT_TRUE(t.player->CanSave);
    EXPECT_EQ(t.deck->Cards.size(), 49u);
    EXPECT_EQ(ev.dealt, 3);
    for (int i : {0, 2, 4})
        EXPECT_TRUE(row[static_cast<size_t>(i)]->IsRevealed());
}

TEST(Deck, RefusedDealRequestsDoNothing) {
    struct Case {
        const char* why;
        std::function<void(test::CardTable&, std::vector<Card*>&)> setUp;
    };
    // Each case breaks a single condition on a table that could otherwise deal, so a failure
    // points at one check. The text is printed with it.
    const Case cases[] = {
        {"the tutorial holds the deal", [](test::CardTable& t, auto&) { t.tutorial->CanTapDeal = false; }},
        {"every card is held",
         [](test::CardTable&, auto& cards) {
             for (Card* c : cards)
                 c->TapHandler(true, false, false);
         }},
        {"a deal is running", [](test::CardTable& t, auto&) { t.deck->m_isDealing = true; }},
        {"no deals are left", [](test::CardTable& t, auto&) { t.gm->m_dealsLeft = 0; }},
    };
    for (const Case& c : cases) {
        test::CardTable t;
        t.deck->Reset(true, true);
        auto cards = t.Place(FiveCards());
        c.setUp(t, cards);
        const int32_t deals = t.gm->GetDealsLeft();
        const size_t pile = t.deck->Cards.size();
        DeckEvents ev(*t.deck);
        t.deck->DealCards();
        // Gives a deal that was wrongly started time to show itself.
        t.Advance(1.0);
        EXPECT_EQ(ev.willDeal, 0) << c.why;
        EXPECT_EQ(ev.dealt, 0) << c.why;
        EXPECT_EQ(t.gm->GetDealsLeft(), deals) << c.why;
        EXPECT_EQ(t.deck->Cards.size(), pile) << c.why;
        for (size_t i = 0; i < cards.size(); ++i)
            EXPECT_EQ(t.display->GetCards()[i], cards[i]) << c.why;
    }
}

TEST(Deck, ADealRequestAfterGameOverStartsANewGameInstead) {
    test::CardTable t;
    t.deck->Reset(true, true);
    t.Place(FiveCards());
    t.gm->m_gameOver = true;
    int newGames = 0;
    Subscription sub = t.gm->NewGameStarted.Subscribe([&](void*, const EmptyEventArgs&) { ++newGames; });
    DeckEvents ev(*t.deck);
    t.deck->DealCards();
    // The request is turned into a new game before any deal is announced, so none of the usual
    // deal events may come first.
    EXPECT_EQ(ev.willDeal, 0);
    EXPECT_EQ(newGames, 1);
    EXPECT_FALSE(t.gm->IsGameOver());
}

TEST(Deck, APileThatRunsOutMidDealRefillsWithoutTheRowsCards) {
    test::CardTable t;
    t.player->MarkIntroSeen();
    auto cards = t.Place(FiveCards());
    // Slots 3 and 4 are left to fill and the pile holds a single card, so it runs out between the
    // two.
    for (int i = 0; i < 3; ++i)
        cards[static_cast<size_t>(i)]->TapHandler(true, false, false);
    t.deck->Cards = {MakeCard(S::Hearts, 2)};
    // The pile was replaced by hand, so the visible stack has to be rebuilt to match it.
    t.deck->BuildDrawPile();
    DeckEvents ev(*t.deck);

    t.deck->DealCards();
    const auto& row = t.display->GetCards();
    ASSERT_NE(row[3], nullptr);
    EXPECT_TRUE(Same(row[3]->GetCardData(), S::Hearts, 2));
    EXPECT_EQ(ev.dealt, 1);
    // The empty pile is noticed only when the second slot's turn comes, one interval after the
    // first card.
    t.Step(FramesFor(Deck::kDealInterval));
    // A fresh deck without the four cards in the row, each removal counted as a card dealt.
    EXPECT_EQ(ev.dealt, 1 + 4);
    // 52 less the four cards in the row, one of them the 2 of Hearts just dealt. Without the
    // removals the same face could be dealt twice.
    EXPECT_EQ(t.deck->Cards.size(), 48u);
    for (const CardRef& cd : t.deck->Cards)
        for (Card* c : {row[0], row[1], row[2], row[3]})
            EXPECT_FALSE(Same(cd, c->GetCardData()->Suit, c->GetCardData()->Value));
    EXPECT_EQ(t.deck->m_shuffleAnimator->TriggerCount("Shuffle"), 1u);
    EXPECT_EQ(row[4], nullptr);
    // The shuffle plays before the last slot is dealt.
    t.Step(FramesFor(Deck::kRefillShuffleWait) - 1);
    EXPECT_EQ(row[4], nullptr);
    t.Step();
    ASSERT_NE(row[4], nullptr);
    EXPECT_EQ(ev.dealt, 6);
    // The last slot takes one card from the refilled pile, 48 - 1 = 47, and raises the sixth
    // event.
    EXPECT_EQ(t.deck->Cards.size(), 47u);
    t.Step(FramesFor(Deck::kDealInterval));
    EXPECT_EQ(ev.dealtAll, 1);
}

TEST(Deck, BeforeTheIntroARefillKeepsEveryCardAndSkipsTheShuffle) {
    test::CardTable t;
    auto cards = t.Place(FiveCards());
    t.display->DiscardCard(4);
    t.deck->Cards.clear();
    DeckEvents ev(*t.deck);
    t.deck->DealInitialCards(0);
    // The row is discarded first, so all five slots are dealt from a fresh deck.
    EXPECT_EQ(t.deck->Cards.size(), 51u);
    // One event and 51 cards show that the first slot was dealt within the call and that the
    // refill took nothing else out of the new deck.
    EXPECT_EQ(ev.dealt, 1);
    EXPECT_EQ(t.deck->m_shuffleAnimator->TriggerCount("Shuffle"), 0u);
}

TEST(Deck, AnEmptyPileAfterTheDealShufflesEvenWhileTheStackIsHidden) {
    test::CardTable t;
    t.player->MarkIntroSeen();
    t.deck->HideStack();
    auto cards = t.Place(FiveCards());
    t.display->DiscardCard(4);
    for (int i = 0; i < 4; ++i)
        cards[static_cast<size_t>(i)]->TapHandler(true, false, false);
    // One card for one empty slot: the deal itself succeeds and leaves the pile empty behind it,
    // unlike a pile that runs out half-way.
    t.deck->Cards = {MakeCard(S::Hearts, 2)};
    DeckEvents ev(*t.deck);
    t.deck->DealCards();
    t.Step(FramesFor(Deck::kDealInterval));
    EXPECT_EQ(t.deck->m_shuffleAnimator->TriggerCount("Shuffle"), 1u);
    // The refill comes after the last card has landed, so all five cards of the row are left out
    // of it.
    EXPECT_EQ(t.deck->Cards.size(), 52u - 5u);
    // The deal is not reported as finished until the shuffle has played, so listeners find a full
    // pile.
    EXPECT_EQ(ev.dealtAll, 0);
    t.Step(FramesFor(Deck::kRefillShuffleWait));
    EXPECT_EQ(ev.dealtAll, 1);
}

TEST(Deck, AReplacementDealRaisesCardDealtButNotCardsDealtAndStillSaves) {
    test::CardTable t;
    t.Step(30); // the player's file has been looked for
    t.deck->Reset(true, true);
    auto cards = t.Place(FiveCards());
    DeckEvents ev(*t.deck);
    // A replacement does not run through DealCards, so saving is allowed by hand to see that the
    // row is written afterwards.
    t.player->CanSave = true;
    t.display->DiscardAndDealReplacement(2);
    EXPECT_EQ(t.display->GetCards()[2], nullptr);
    // The slot stays empty for the whole delay and is filled on its last frame; the neighbours are
    // not dealt again.
    t.Step(FramesFor(Deck::kReplacementDelay) - 1);
    EXPECT_EQ(t.display->GetCards()[2], nullptr);
    t.Step();
    ASSERT_NE(t.display->GetCards()[2], nullptr);
    EXPECT_EQ(t.display->GetCards()[1], cards[1]);
    t.Advance(0.5);
    EXPECT_EQ(ev.dealt, 1);
    EXPECT_EQ(ev.dealtAll, 0);
    EXPECT_EQ(ev.willDeal, 0);
    EXPECT_TRUE(t.platform.GetStorage().Exists(Player::GetSaveFileName()));
}

TEST(Deck, TheTutorialsFirstHand) {
    test::CardTable t;
    t.deck->DealFakeCards();
    t.Advance(1.5);
    const std::pair<S, int> expected[] = {
        {S::Diamonds, 4}, {S::Hearts, 7}, {S::Spades, 2}, {S::Clubs, 3}, {S::Diamonds, 10}};
    for (size_t i = 0; i < 5; ++i) {
        ASSERT_NE(t.display->GetCards()[i], nullptr);
        EXPECT_TRUE(Same(t.display->GetCards()[i]->GetCardData(), expected[i].first, expected[i].second))
            << i;
    }
    // More than a full pack of 52 is left after the hand, so the cards come from a prepared pile.
    // Its next cards are fixed as well, not shuffled.
    EXPECT_EQ(t.deck->Cards.size(), 56u);
    EXPECT_TRUE(Same(t.deck->Cards[0], S::Hearts, 12));
    EXPECT_TRUE(Same(t.deck->Cards[3], S::Clubs, 9));
    EXPECT_NE(t.display->GetCards()[0]->gameObject().GetComponent<CardSheen>(), nullptr);
}

TEST(Deck, TheFourBossHands) {
    struct Case {
        // A pointer to the member function, so that one loop can run all four deals.
        void (Deck::*deal)();
        std::array<std::pair<S, int>, 5> hand;
    };
    const Case cases[] = {
        {&Deck::DealLoversChallenge,
         {{{S::Hearts, 14}, {S::Spades, 6}, {S::Diamonds, 9}, {S::Clubs, 5}, {S::Hearts, 2}}}},
        {&Deck::DealDevilChallenge,
         {{{S::Hearts, 14}, {S::Clubs, 7}, {S::Hearts, 5}, {S::Diamonds, 12}, {S::Spades, 14}}}},
        {&Deck::DealPriestessChallenge,
         {{{S::Diamonds, 5}, {S::Diamonds, 13}, {S::Diamonds, 12}, {S::Diamonds, 11}, {S::Diamonds, 7}}}},
        {&Deck::DealMoonChallenge,
         {{{S::Spades, 14}, {S::Diamonds, 7}, {S::Hearts, 7}, {S::Diamonds, 13}, {S::Clubs, 3}}}},
    };
    for (const Case& c : cases) {
        test::CardTable t;
        // After the intro an ordinary deal refills an empty pile and shuffles. Marking it here
        // means that an empty pile at the end is the challenge deal's own doing.
        t.player->MarkIntroSeen();
        t.Place(FiveCards());
        // A held card would keep its slot, so the selection is cleared to let all five be
        // replaced.
        t.display->UnselectAll();
        DeckEvents ev(*t.deck);
        (t.deck->*c.deal)();
        t.Advance(1.5);
        for (size_t i = 0; i < 5; ++i) {
            Card* card = t.display->GetCards()[i];
            ASSERT_NE(card, nullptr);
            EXPECT_TRUE(Same(card->GetCardData(), c.hand[i].first, c.hand[i].second)) << i;
            EXPECT_NEAR(YawDegrees(card->gameObject().localRotation), 0.f, 1e-4f); // no wobble
        }
        // The pile is left empty and not refilled.
        EXPECT_TRUE(t.deck->Cards.empty());
        EXPECT_EQ(t.deck->m_shuffleAnimator->TriggerCount("Shuffle"), 0u);
        EXPECT_EQ(ev.dealt, 5);
        EXPECT_EQ(ev.dealtAll, 1);
    }
}

TEST(Deck, GoldOptionsAreNewRecords) {
    test::CardTable t;
    auto cards = t.Place(FiveCards());
    cards[0]->GetCardData()->ScoreModifier = 1;
    // Holds the old records, which are compared with the options after the cards showing them have
    // been replaced.
    std::vector<CardRef> originals;
    for (Card* c : cards)
        originals.push_back(c->GetCardData());
    DeckEvents ev(*t.deck);
    const int32_t deals = t.gm->GetDealsLeft();
    // With false each option gains one deal, and with true, as on the second table below, one
    // score step. The other modifier is carried over, which slot 0 shows with its score modifier
    // of 1.
    t.deck->DealGoldCardOptions(0, false);
    EXPECT_FALSE(t.deck->IsDealing());
    EXPECT_EQ(t.CardsInRow(), 5);
    for (size_t i = 0; i < 5; ++i) {
        const CardRef& option = t.display->GetCards()[i]->GetCardData();
        EXPECT_NE(option, originals[i]);
        EXPECT_TRUE(Same(option, originals[i]->Suit, originals[i]->Value));
        EXPECT_EQ(option->DealModifier, originals[i]->DealModifier + 1);
        EXPECT_EQ(option->ScoreModifier, originals[i]->ScoreModifier);
    }
    // The options are dealt one by one, without wobble; each grants its deal as it lands.
    EXPECT_EQ(t.gm->GetDealsLeft(), deals + 1);
    t.Advance(1.0);
    EXPECT_EQ(t.gm->GetDealsLeft(), deals + 5);
    EXPECT_EQ(ev.dealt + ev.dealtAll + ev.willDeal, 0);
    for (size_t i = 0; i < 5; ++i) {
        // Writing to the option must not reach the original, so that options that are not taken
        // leave the old records alone.
        t.display->GetCards()[i]->GetCardData()->DealModifier = 9;
        EXPECT_NE(originals[i]->DealModifier, 9);
        EXPECT_NEAR(YawDegrees(t.display->GetCards()[i]->gameObject().localRotation), 0.f, 1e-4f);
    }

    test::CardTable u;
    u.Place(FiveCards());
    u.deck->DealGoldCardOptions(0, true);
    EXPECT_EQ(u.display->GetCards()[0]->GetCardData()->ScoreModifier, 1);
    EXPECT_EQ(u.display->GetCards()[0]->GetCardData()->DealModifier, 0);
}

TEST(Deck, ARestoreGrantsNoDealsAndRaisesNoCardDealt) {
    test::CardTable t;
    std::vector<CardRef> saved = FiveCards();
    // In an ordinary deal this card would grant two deals as it landed. They were granted before
    // the save, so a restore must not grant them again.
    saved[1]->DealModifier = 2;
    auto half = MakeCard(S::Clubs, 4);
    t.deck->Cards = {MakeCard(S::Hearts, 3), MakeCard(S::Hearts, 4)};
    const int32_t deals = t.gm->GetDealsLeft();
    DeckEvents ev(*t.deck);
    t.deck->DealRestoredCards(saved, 2, half);
    // The stack is rebuilt from the two remaining cards at once, while the row waits for the
    // restore delay.
    EXPECT_EQ(t.deck->m_drawPileTransform->ChildCount(), 2u);
    EXPECT_EQ(t.CardsInRow(), 0);
    t.Step(FramesFor(Deck::kRestoreDelay) - 1);
    EXPECT_EQ(t.CardsInRow(), 0);
    t.Step();
    EXPECT_EQ(t.CardsInRow(), 1);
    // The first card lands at the end of the delay and the other four one interval apart. One
    // further interval passes before the restore is announced.
    t.Step(FramesFor(Deck::kDealInterval) * 4);
    EXPECT_EQ(t.CardsInRow(), 5);
    EXPECT_EQ(ev.restored, 0);
    t.Step(FramesFor(Deck::kDealInterval));
    EXPECT_EQ(ev.restored, 1);
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(t.display->GetCards()[i]->GetCardData(), saved[i]);
    EXPECT_EQ(t.display->GetAdditionalCard().first, 2);
    EXPECT_EQ(t.display->GetAdditionalCard().second, half);
    // The row lists the split-off half before the cards in the slots.
    EXPECT_EQ(t.display->GetCardData(false)[0], half);
    EXPECT_EQ(t.gm->GetDealsLeft(), deals);
    EXPECT_EQ(ev.dealt, 0);
    EXPECT_EQ(ev.dealtAll, 0);
    EXPECT_EQ(t.deck->Cards.size(), 2u);
}

TEST(Deck, ARestoreLeavesOutEmptyEntries) {
    test::CardTable t;
    std::vector<CardRef> saved = FiveCards();
    saved[1] = nullptr;
    // A slot of -1 with a null record stands for a row without a split-off half.
    t.deck->DealRestoredCards(saved, -1, nullptr);
    t.Advance(1.5);
    EXPECT_EQ(t.CardsInRow(), 4);
    // The remaining cards close up: the third saved record lands in slot 1 and leaves no gap
    // there.
    EXPECT_EQ(t.display->GetCards()[1]->GetCardData(), saved[2]);
    EXPECT_EQ(t.display->GetCards()[1]->gameObject().Parent(), t.display->m_cardSlotTransforms[1]);
}

TEST(Deck, TheTopCardLensShowsTheNextCard) {
    // Filled in by the lambda while the scene is built, so it may be read only after the table's
    // constructor has returned.
    RevealTopCard* revealer = nullptr;
    test::CardTable t([&](Scene& s) { revealer = &BuildTopCardRevealer(s); });
    t.player->SetHasTopCardLens(true);
    t.deck->Reset(true, true);
    t.deck->DealInitialCards(0);
    t.Step(FramesFor(Deck::kDealInterval) * 5); // the routine ends and asks for the reveal
    // Read only after the deal has ended, as each dealt card changes what is on top.
    const CardRef next = t.deck->Cards.front();
    t.Step();
    GameObject& shown = *revealer->gameObject().Child(0);
    EXPECT_EQ(shown.name, "Revealed: " + next->HumanReadableCardString(true));
    EXPECT_NEAR(shown.localPosition.y, RevealTopCard::kHeightStep, 1e-6f);
    // The old child is destroyed at the end of a frame, so one more is needed before the count is
    // down to one.
    t.Step();
    EXPECT_EQ(revealer->gameObject().ChildCount(), 1u); // the placeholder has gone
    EXPECT_TRUE(shown.Child(1)->GetComponent<Animator>()->GetBool("TopCard"));
    Card* card = shown.GetComponent<Card>();
    EXPECT_EQ(card->m_revealedMeshRenderer->material->GetTexture(art::kMainTexProp),
              art::CardFrontTexture(static_cast<int>(next->Suit) * 13 + next->Value - 2));

    // Without the lens nothing is shown.
    test::CardTable u([&](Scene& s) { revealer = &BuildTopCardRevealer(s); });
    // The pointer now names the second table's revealer, as the build above has reassigned it.
    u.deck->Reset(true, true);
    revealer->Reveal();
    u.Step(3);
    EXPECT_EQ(revealer->gameObject().Child(0)->name, "Placeholder");
}

TEST(Deck, SheenOnTheDeck) {
    test::CardTable t;
    t.deck->Reset(true, true);
    t.deck->StartSheenOnDeck();
    GameObject* top = t.deck->TopStackCard();
    ASSERT_NE(top, nullptr);
    auto* sheen = top->GetComponent<CardSheen>();
    ASSERT_NE(sheen, nullptr);
    t.Step(10);
    EXPECT_GT(top->GetComponent<MeshRenderer>()->material->GetFloat(art::kSheenPanProp), 0.f);
    t.deck->StopSheenOnDeck();
    // Stopping lets the running sweep finish, so the sheen is marked as stopping here and not yet
    // gone.
    EXPECT_TRUE(sheen->IsStopping());
}

TEST(Deck, ResetWithTheShuffleAnimation) {
    test::CardTable t;
    t.deck->Cards.clear();
    // The routine runs up to its first wait as soon as it is started, so the trigger has fired
    // before any frame is stepped. The pile is filled only when the wait is over.
    t.deck->StartRoutine(t.deck->ResetWithShuffleAnimation());
    EXPECT_EQ(t.deck->m_shuffleAnimator->TriggerCount("Shuffle"), 1u);
    t.Step(FramesFor(Deck::kShuffleAnimationWait) - 1);
    EXPECT_TRUE(t.deck->Cards.empty());
    t.Step();
    EXPECT_EQ(t.deck->Cards.size(), 52u);
}

TEST(DeckFanout, FansTheUnshuffledDeck) {
    DeckFanout* fan = nullptr;
    test::CardTable t([&](Scene& s) { fan = &BuildDeckFanout(s); });
    fan->Initialize();
    GameObject& obj = fan->gameObject();
    ASSERT_EQ(obj.ChildCount(), 52u);
    EXPECT_EQ(obj.Child(0)->name, "2 of Clubs");
    EXPECT_EQ(obj.Child(51)->name, "Ace of Spades");
    // The cards rise by 0.001 each, which keeps neighbours from lying in the same plane.
    EXPECT_NEAR(obj.Child(10)->localPosition.y, 0.01f, 1e-6f);
    EXPECT_TRUE(obj.Child(5)->GetComponent<Card>()->IsRevealed());
    t.Step(FramesFor(DeckFanout::kSettleDelay) + 1);
    for (GameObject* card : obj.Children()) {
        // After the settle delay the cards have no animator any more, and their models lie
        // slightly shifted and turned within the limits checked here.
        EXPECT_EQ(card->GetComponent<Card>()->m_animator, nullptr);
        const glm::vec3 p = card->Child(0)->localPosition;
        EXPECT_LE(std::abs(p.x), DeckFanout::kJitter);
        EXPECT_LE(std::abs(p.z), DeckFanout::kJitter);
        EXPECT_LE(std::abs(YawDegrees(card->Child(0)->localRotation)), DeckFanout::kTurnDegrees + 1e-3f);
    }
    EXPECT_FALSE(fan->m_animator->GetBool("Fanout"));
    // The fan opens after a second delay, which begins only when the cards have settled.
    t.Advance(DeckFanout::kFanoutDelay);
    EXPECT_TRUE(fan->m_animator->GetBool("Fanout"));
    // Fanning shows the cards without taking them out of the deck.
    EXPECT_EQ(t.deck->Cards.size(), 52u);
}

} // namespace
} // namespace ms
