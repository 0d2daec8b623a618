#include "rules/HoldSearch.h"

#include "rules/CardNotation.h"
#include "rules/DeckOrder.h"

#include <gtest/gtest.h>

namespace ms {
namespace {

using H = HandTypes;

// A table after a deal: the row in card notation (a split-off card given by `splitSlot` comes first),
// the rest of a fresh deck as the pile, every par 0 unless set.
HoldSearch::Table Table(const std::string& row, int32_t dealsLeft, std::vector<H> open,
                        int32_t splitSlot = -1) {
    HoldSearch::Table t;
    std::string error;
    std::vector<CardRef> cards;
    EXPECT_TRUE(CardNotation::ParseHand(row, cards, error)) << error;
    int32_t slot = 0;
    for (size_t i = 0; i < cards.size(); ++i) {
        t.cards.push_back(cards[i]);
        t.slotOf.push_back(i == 0 && splitSlot >= 0 ? splitSlot : slot++);
    }
    for (const CardRef& c : DeckOrder::StandardDeck())
        if (std::none_of(t.cards.begin(), t.cards.end(),
                         [&](const CardRef& r) { return DeckOrder::SameCard(*r, *c); }))
            t.pile.push_back(c);
    t.refill = DeckOrder::StandardDeck();
    t.dealsLeft = dealsLeft;
    t.openRows = std::move(open);
    return t;
}

std::string Holds(const HoldSearch::Advice& a) {
    std::string s;
    for (bool h : a.hold)
        s += h ? 'H' : '.';
    return s;
}

TEST(HoldSearch, WithNoDealLeftTheRowWorthMostOverItsParIsWritten) {
    HoldSearch::Table t = Table("9H 9C 9D 4S 4H", 0, {H::Varnel, H::ThreeOfAKind, H::FullHouse, H::TwoPairs});
    auto a = HoldSearch::Advise(t, {}, 1);
    EXPECT_TRUE(a.writeNow);
    EXPECT_EQ(a.row, H::FullHouse);
    // A row kept for better hands costs its par: with a full house worth keeping, the triple goes.
    t.par[static_cast<size_t>(H::FullHouse)] = 80;
    a = HoldSearch::Advise(t, {}, 1);
    EXPECT_EQ(a.row, H::ThreeOfAKind);
}

TEST(HoldSearch, AMadeHandNoDealCanBetterIsWrittenAtOnce) {
    const auto a =
        HoldSearch::Advise(Table("10H JH QH KH AH", 2, {H::Varnel, H::Flush, H::RoyalFlush}), {}, 1);
    EXPECT_TRUE(a.writeNow);
    EXPECT_EQ(a.row, H::RoyalFlush);
}

TEST(HoldSearch, FourToAFlushAreHeldAndTheFlushAimedFor) {
    const auto a = HoldSearch::Advise(Table("2H 9H KH 5H 8C", 1, {H::Flush, H::Varnel}), {}, 1);
    EXPECT_FALSE(a.writeNow);
    EXPECT_EQ(Holds(a), "HHHH.");
    EXPECT_EQ(a.row, H::Flush);
}

TEST(HoldSearch, CardsNoRowTakesAreDealtAgainWhileDealsAreLeft) {
    // Only a royal flush could be written: ending the game now is no choice while a deal is left.
    const auto a = HoldSearch::Advise(Table("2C 3D 5H 7S 9C", 1, {H::RoyalFlush}), {}, 1);
    EXPECT_FALSE(a.writeNow);
    const auto last = HoldSearch::Advise(Table("2C 3D 5H 7S 9C", 0, {H::RoyalFlush}), {}, 1);
    EXPECT_TRUE(last.writeNow);
    EXPECT_FALSE(last.row) << "no row takes them: the game ends";
}

TEST(HoldSearch, ASplitOffCardCountsWithItsSlot) {
    // 7H lies split off in slot 1 beside 7D: with the other two sevens that is four of a kind.
    const auto a = HoldSearch::Advise(Table("7H 7C 7D 7S KC 2D", 1, {H::FourOfAKind, H::Varnel}, 1), {}, 1);
    EXPECT_TRUE(a.writeNow);
    EXPECT_EQ(a.row, H::FourOfAKind);
}

TEST(HoldSearch, TheSameTableAndSeedGiveTheSameAdvice) {
    const HoldSearch::Table t = Table(
        "5S 8H 3H 2D 10D", 2, {H::Varnel, H::AceHigh, H::Peasant, H::AllRed, H::Flush, H::SmallStraight});
    const auto a = HoldSearch::Advise(t, {}, 42), b = HoldSearch::Advise(t, {}, 42);
    EXPECT_EQ(Holds(a), Holds(b));
    EXPECT_EQ(a.row, b.row);
    EXPECT_EQ(a.expected, b.expected);
}

TEST(HoldSearch, AShortPileIsDealtOutThenAFreshDeckWithoutTheRow) {
    // One card left, two to draw: it comes, and one from a fresh deck that holds none of the row, where
    // the last ace is.
    HoldSearch::Table t = Table("AS AH AD 2C 3C", 1, {H::FourOfAKind});
    t.pile = {MakeCard(CardData::Suits::Hearts, 4)};
    const auto a = HoldSearch::Advise(t, {}, 1);
    EXPECT_FALSE(a.writeNow);
    EXPECT_EQ(Holds(a), "HHH..");
}

} // namespace
} // namespace ms
