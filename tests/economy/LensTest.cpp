/*
 * Checks the table aids that follow the deck: the suit lenses, the pencil's tally, the top card
 * lens and the objects that stand for them on the table. The tests set the player's ownership
 * flags, put the pile in a known order, deal, and compare what the table shows with what the deck
 * holds. Time has to be advanced between a change and a reading wherever a shown number or a deal
 * needs it to finish.
 */
#include "economy/EconomyFixture.h"
#include "engine/TextMesh.h"
#include "game/cards/RevealTopCard.h"
#include "game/economy/CardCounter.h"
#include "game/economy/SuitLens.h"
#include "game/economy/TableVisualObject.h"
#include "game/scoring/AnimatedNumberText.h"
#include "rules/CardNotation.h"

#include <gtest/gtest.h>

namespace ms {
namespace {

using Suit = CardData::Suits;
using Objects = TableVisualObject::Objects;

class Lenses : public test::EconomyTable {
protected:
    // Passes true to FindAll so that lenses the player does not own yet, whose objects are
    // inactive, are found as well. A missing lens throws, which fails the test at once instead of
    // handing back a bad reference.
    SuitLens& Lens(Suit suit) {
        for (SuitLens* l : S().FindAll<SuitLens>(true))
            if (l->m_suit == suit)
                return *l;
        throw std::logic_error("no lens");
    }
    std::string Count(Suit suit) { return Lens(suit).m_text->GetTextObject()->text; }
    // Finds inactive objects too; the tests depend on that when they check that an unowned object
    // is hidden.
    TableVisualObject& Visual(Objects o) {
        for (TableVisualObject* v : S().FindAll<TableVisualObject>(true))
            if (v->m_object == o)
                return *v;
        throw std::logic_error("no table object");
    }
    CardCounter& Counter() { return S().Get<CardCounter>(); }
    // A pile in a known order: these cards on top, then the rest of a deck not in the row.
    void StackPile(const std::vector<std::string>& top) {
        std::vector<CardRef> pile;
        for (const auto& t : top)
            pile.push_back(CardNotation::Parse(t).card);
        // Looks in the row and in the pile built so far. The pile is captured by reference, so
        // cards added by the loop below count as well, and no card of the filler repeats one
        // already placed.
        auto inRow = [&](int suit, int value) {
            for (const CardRef& c : Row().GetCardData(true))
                if (c && static_cast<int>(c->Suit) == suit && c->Value == value)
                    return true;
            for (const CardRef& c : pile)
                if (static_cast<int>(c->Suit) == suit && c->Value == value)
                    return true;
            return false;
        };
        // Walks all 52 combinations, 4 suits by 13 values. With five cards in the row and five
        // others named on top, 42 are added and the pile holds 47.
        for (int suit = 0; suit < 4; ++suit)
            for (int value = 2; value <= 14; ++value)
                if (!inRow(suit, value)) {
                    auto c = std::make_shared<CardData>();
                    c->Suit = static_cast<Suit>(suit);
                    c->Value = value;
                    pile.push_back(c);
                }
        // Replaces the deck's list directly, so whatever shows a count must be told to count again
        // afterwards.
        TheDeck().Cards = pile;
    }
    int32_t InPile(Suit suit) { return TheDeck().GetDeckAmountForSuit(suit); }
};

TEST_F(Lenses, ASuitLensCountsItsSuitDownCardByCard) {
    // Walks pointers to the four setters so that every suit's lens is owned before the pile is
    // stacked.
    for (auto own : {&Player::SetHasSuitLensHeart, &Player::SetHasSuitLensClub,
                     &Player::SetHasSuitLensDiamond, &Player::SetHasSuitLensSpade})
        (ThePlayer().*own)(true);
    StackPile({"2H", "9H", "4C", "5C", "6S"});
    // StackPile changed the deck without a deal, so the lens is asked to recount before its number
    // is taken as the starting point.
    Lens(Suit::Hearts).Recount();
    Advance(1.5);
    const int32_t before = InPile(Suit::Hearts);
    EXPECT_EQ(Count(Suit::Hearts), std::to_string(before));
    Deal();
    Settle();
    Advance(1.0);
    // The five cards dealt are the named ones, and two of them, 2H and 9H, are hearts. A count of
    // 12 would go to 10. The next check compares with the deck itself, so the lens and the pile
    // must agree too.
    EXPECT_EQ(Count(Suit::Hearts), std::to_string(before - 2));
    EXPECT_EQ(Count(Suit::Hearts), std::to_string(InPile(Suit::Hearts)));
    // Every lens counts its own suit.
    for (Suit suit : {Suit::Clubs, Suit::Diamonds, Suit::Spades})
        EXPECT_EQ(Count(suit), std::to_string(InPile(suit)));
}

TEST_F(Lenses, BuyingALensShowsItOnTheTableAtOnce) {
    EXPECT_FALSE(Visual(Objects::ClubLens).gameObject().ActiveInHierarchy());
    ThePlayer().SetHasSuitLensClub(true);
    EXPECT_TRUE(Visual(Objects::ClubLens).gameObject().ActiveInHierarchy());
    EXPECT_TRUE(Lens(Suit::Clubs).m_visuals->ActiveInHierarchy());
    // One flag must not light a neighbour: the heart lens stays hidden although the club lens was
    // just bought.
    EXPECT_FALSE(Visual(Objects::HeartLens).gameObject().ActiveInHierarchy());
    // Each table object follows its own flag.
    ThePlayer().SetHasGoldLens(true);
    ThePlayer().SetHasBossKey(true);
    EXPECT_TRUE(Visual(Objects::GoldLens).gameObject().ActiveInHierarchy());
    EXPECT_TRUE(Visual(Objects::BossKey).gameObject().ActiveInHierarchy());
    EXPECT_FALSE(Visual(Objects::BarkeepsFavor).gameObject().ActiveInHierarchy());
}

TEST_F(Lenses, TheCasinoSheetShowsThirteenAndClearsTheTallyUntilTheNextCard) {
    ThePlayer().SetHasSuitLensSpade(true);
    ThePlayer().SetHasCardCounter(true);
    Advance(1.5);
    // Makes sure there are marks to clear; without it the check for zero further down could pass
    // on a tally that was empty all along.
    ASSERT_GT(Counter().ShownMarks(), 0);
    Sheet().GoToCasino();
    // Thirteen is a full suit, whatever the table's own pile still holds.
    EXPECT_EQ(Count(Suit::Spades), "13");
    EXPECT_EQ(Counter().ShownMarks(), 0);
    Sheet().GoToTable();
}

TEST_F(Lenses, ThePencilMarksEveryCardThatLeftThePile) {
    Counter().SetCardsDealt();
    EXPECT_EQ(Counter().ShownMarks(), 0); // not without the pencil
    ThePlayer().SetHasCardCounter(true);
    // Marks are the cards missing from a full deck: a pile of 47 gives 5.
    EXPECT_EQ(Counter().ShownMarks(), 52 - static_cast<int32_t>(TheDeck().Cards.size()));
    // Twelve cards off a fresh deck: marks 0 to 11.
    TheDeck().Reset(false, false);
    // Cutting the list to 40 leaves 52 - 40 = 12 cards gone. No deal took place, so SetCardsDealt
    // is called by hand to bring the tally up to date.
    TheDeck().Cards.resize(40);
    Counter().SetCardsDealt();
    // The marks are the counter's child objects in order, so the child's index is the number of
    // the mark.
    const auto& marks = Counter().gameObject().Children();
    for (size_t i = 0; i < marks.size(); ++i)
        EXPECT_EQ(marks[i]->ActiveSelf(), i < 12) << "mark " << i;
    Deal();
    Settle();
    // The deal takes five more cards from the pile of 40, and 52 - 35 is 17.
    EXPECT_EQ(Counter().ShownMarks(), 17);
    // A pile longer than a deck shows no marks.
    TheDeck().Cards.resize(53, TheDeck().Cards.front());
    // 52 - 53 would be -1. Only the size matters here, so the extra card is just a copy of the
    // first.
    Counter().SetCardsDealt();
    EXPECT_EQ(Counter().ShownMarks(), 0);
}

TEST_F(Lenses, TheTopCardLensShowsTheNextCardAfterEachDeal) {
    ThePlayer().SetHasTopCardLens(true);
    // The first five go to the row, which leaves QH at the front of the pile as the card to be
    // revealed; it reads back as value 12.
    StackPile({"4C", "5C", "6S", "7D", "8D", "QH"});
    Deal();
    Settle();
    ASSERT_FALSE(TheDeck().Cards.empty());
    const GameObject& revealer = S().Get<RevealTopCard>().gameObject();
    // Stops the test before Child(0) is asked for when nothing has been revealed.
    ASSERT_GT(revealer.ChildCount(), 0u);
    EXPECT_EQ(revealer.Child(0)->name, "Revealed: " + TheDeck().Cards.front()->HumanReadableCardString(true));
    EXPECT_EQ(TheDeck().Cards.front()->Value, 12);
    EXPECT_TRUE(Visual(Objects::TopCardLens).gameObject().ActiveInHierarchy());
}

TEST_F(Lenses, TableObjectsAreReachedBetweenGamesAndTellWhatTheyDo) {
    ThePlayer().SetHasCardCounter(true);
    TableVisualObject& pencil = Visual(Objects::Pencil);
    // Owning the pencil is not enough: during a game it cannot be focused, and only after EndGame
    // does it answer a tap.
    EXPECT_FALSE(pencil.CanFocus());
    Game().EndGame();
    Advance(1.5);
    EXPECT_TRUE(pencil.CanFocus());
    // Reads away the lines shown so far, so that the check after the tap sees only what the tap
    // brought up.
    Shown();
    Tap({"item", "Pencil"});
    EXPECT_TRUE(Has(Shown(), "SHOP_ITEM_CARDCOUNTERPENCIL"));
}

} // namespace
} // namespace ms
