/*
 * Pins the scoring rules by comparing computed scores with worked numbers. Most tests are tables:
 * each row's text goes through H to become cards, HandScorer::CalculateScore scores them as one
 * hand type, and ExpectCases compares the result. In most types a score is a base, or a sum of
 * card values, times 2 to the power of the modifiers that count, so the rows mainly settle which
 * cards count. Two randomized tests then check relations that hold between types. The last tests
 * feed empty slots, unknown types and suits, extreme numbers and overlong hands, where the result
 * must stay defined and never drop below zero.
 */
#include "game/scoring/HandScorer.h"
#include "engine/Random.h"
#include "rules/CardNotation.h"

#include <gtest/gtest.h>
#include <limits>
#include <stdexcept>

namespace ms {
namespace {

using T = HandScorer::HandTypes;
// The ceiling a score saturates at when the exact product does not fit in 32 bits.
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// Turns notation into cards, with "--" becoming a null entry. A typo in a test's hand throws
// instead of returning a partial hand, because a partial hand could score 0 and satisfy a row that
// expects 0.
std::vector<CardRef> H(const std::string& notation) {
    std::vector<CardRef> cards;
    std::string error;
    if (!CardNotation::ParseHand(notation, cards, error))
        throw std::invalid_argument(error);
    return cards;
}

// One row of a table: the hand in card notation, the type to score it as, and the exact score.
struct Case {
    const char* hand;
    T type;
    int32_t expected;
};

// Uses EXPECT rather than ASSERT, so one wrong row does not hide the rows after it. The message
// names the hand and the type, since the failure's line number is the same for every row.
void ExpectCases(std::initializer_list<Case> cases) {
    for (const Case& c : cases)
        EXPECT_EQ(HandScorer::CalculateScore(c.type, H(c.hand)), c.expected)
            << c.hand << " as " << HandScorer::HandTypeName(c.type);
}

// Varnel adds the values and doubles the sum once per modifier point: 2+3+4+5+9 = 23, and an x2
// card makes it 23 x 4 = 92. AceHigh does the same but needs a card of value 14. For pairs the
// product decides, not the rank: 7Cx1 7D gives 14 x 2 = 28 and beats the nines' 18. Pairs up to 10
// belong to Peasant and pairs from 11 up to Royal, so one pair never pays in both.
TEST(HandScorer, ValueBasedTypes) {
    ExpectCases({
        {"2C 3D 4H 5S 9C", T::Varnel, 23},
        {"2C 3D 4H 5S 9Cx2", T::Varnel, 92},
        {"2Cx1 3Dx1 4H 5S 9C", T::Varnel, 92},
        {"AS 2C 3D 4H 5S", T::AceHigh, 28},
        {"KS 2C 3D 4H 5S", T::AceHigh, 0},
        {"15S 2C 3D 4H 5S", T::AceHigh, 0}, // only 14 is an Ace
        {"AS 2C 3D 4Hx1 5S", T::AceHigh, 56},
        // Pairs: value x group size x 2^(group's modifiers), the best group.
        {"7C 7D 2H 3S 4C", T::Peasant, 14},
        {"9C 9D 9H 2S 3C", T::Peasant, 27},
        {"7C 7D 9H 9S 2C", T::Peasant, 18},
        {"7Cx1 7D 9H 9S 2C", T::Peasant, 28},
        {"10C 10D 2H 3S 4C", T::Peasant, 20},
        {"10C 10D 2H 3S 4C", T::Royal, 0},
        {"KC KD 2H 3S 4C", T::Royal, 26},
        {"KC KD 2H 3S 4C", T::Peasant, 0},
        {"AC AD 2H 3S 4C", T::Royal, 28},
        {"JC JD AH AS 4C", T::Royal, 28},
        {"15C 15D 2H 3S 4C", T::Royal, 30},
        {"2C 3D 4H 5S 9C", T::Peasant, 0},
    });
}

// The base is 40 for a run of four. Modifiers count along the run, so 8Cx1 after 3-4-5-6 leaves
// 40, while a run of six with an x3 card gives 40 x 8 = 320. In the row with two Aces the sorted
// hand is 2 3 4 K A A, so the fifth card is ASx1 and the result is 40 x 2, although the sixth card
// carries x2.
TEST(HandScorer, SmallStraights) {
    ExpectCases({
        {"2C 3D 4H 5S AC", T::SmallStraight, 40},
        {"2C 3D 4H KS AC", T::SmallStraight, 40}, // Ace-2-3-4 around the corner
        {"2C 3D 4H KS ACx1", T::SmallStraight, 80},
        {"2C 3D 4H 9S 10C", T::SmallStraight, 0},
        {"2C 3D 4H 8S 9C AD", T::SmallStraight, 40}, // the Ace in the sixth position
        {"2C 3D 4H 8S 9C ADx2", T::SmallStraight, 160},
        // The fifth position is tested before the sixth.
        {"2C 3D 4H ASx1 ACx2 KD", T::SmallStraight, 80},
        // Ranks above the Ace sort after it: the fifth card is no longer the Ace.
        {"2C 3D 4H 15S AC", T::SmallStraight, 0},
        {"2C 2D 3H 4S 5C", T::SmallStraight, 40},
        {"3C 4D 5H 6S 7Cx1", T::SmallStraight, 80}, // a run of five counts all its modifiers
        {"3C 4D 5H 6S 8Cx1", T::SmallStraight, 40},
        {"2Cx3 3D 4H 5S 6C 7D", T::SmallStraight, 320},
        // Duplicates: 1, 0, 2 on three equal cards add 1 + 2.
        {"5Cx1 5D 5Hx2 6S 7C 8D", T::SmallStraight, 320},
        {"JC QD KH AS 15C", T::SmallStraight, 40},
        {"3C 5D 7H 9S JC", T::SmallStraight, 0},
    });
}

// The base is 75 for five in a row. Around the corner the Ace may be any card of the hand, so the
// strongest one is used: x3 gives 75 x 8 = 600. Duplicates do not lengthen a run: 5 5 5 6 7 8
// holds four different ranks and scores 0, though it is a small straight. In a run of six the
// lowest card drops out together with its modifier, which is why 2Cx3 leaves the score at 75.
TEST(HandScorer, LargeStraights) {
    ExpectCases({
        {"2C 3D 4H 5S AC", T::LargeStraight, 75},
        {"2C 3D 4H 5S ACx1", T::LargeStraight, 150},
        {"2C 3D 4H 5S ACx1 ADx3", T::LargeStraight, 600}, // the largest Ace modifier
        {"2C 3D 4H 5S 9C AD", T::LargeStraight, 75},
        {"2C 3D 4H KS AC", T::LargeStraight, 0},
        {"10C JD QH KS AC", T::LargeStraight, 75},
        {"JC QD KH AS 15C", T::LargeStraight, 75}, // ranks above the Ace continue the run
        {"2C 2D 3H 4S 5C 6D", T::LargeStraight, 75},
        {"2Cx1 2Dx2 3H 4S 5C 6D", T::LargeStraight, 300},
        {"2C 2D 3H 4S 5C", T::LargeStraight, 0},
        // A run of six is taken from the second card: its five highest cards count.
        {"2Cx3 3D 4H 5S 6C 7D", T::LargeStraight, 75},
        {"2C 3D 4H 5S 6C 7Dx1", T::LargeStraight, 150},
        {"5Cx1 5D 5Hx2 6S 7C 8D", T::LargeStraight, 0},
        {"2C 3D 4H 5S 6C", T::LargeStraight, 75},
    });
}

// A flush has a base of 80 and a greater flush, which needs six cards of the suit, has 350, so one
// x1 card gives 160 and 700. An off-suit AHx3 next to five clubs adds nothing. The colour types
// accept either suit of their colour but fail on a single card of the other colour.
TEST(HandScorer, Flushes) {
    ExpectCases({
        {"2C 5C 7C 9C JC", T::Flush, 80},
        {"2Cx1 5C 7C 9C JC", T::Flush, 160},
        {"2C 5C 7C 9C JCx1 AHx3", T::Flush, 160}, // only the cards of the suit count
        {"2C 5C 7C 9C JH", T::Flush, 0},
        {"2C 5C 7C 9C JC KCx1", T::Flush, 160},
        {"2C 5C 7C 9C JC KCx1", T::GreaterFlush, 700},
        {"2C 5C 7C 9C JC KH", T::GreaterFlush, 0},
        {"2C 5C 7C 9C JC", T::GreaterFlush, 0},
        {"2D 5H 7D 9H JD", T::AllRed, 50},
        {"2D 5H 7D 9H JC", T::AllRed, 0},
        {"2C 5S 7C 9S JC", T::AllBlack, 50},
        {"2C 5S 7C 9S JD", T::AllBlack, 0},
    });
}

// The modifiers of the n largest cards in each matching group are added up. In the first row the
// threes give 2+1+0 and the nines 4+1+0, so the score is 50 x 2^8 = 12800. The five sixes with
// modifiers 1 to 5 show how many cards each type takes: three of a kind uses 5+4+3 = 12 and gives
// 50 x 4096, two pairs uses 5+4+3+2 = 14 and gives 45 x 16384, and a full house uses all 15.
TEST(HandScorer, OfAKind) {
    ExpectCases({
        {"3Cx1 3Dx2 3H 9Sx1 9C 9Dx4", T::ThreeOfAKind, 12800}, // every triple adds its three largest
        {"7Cx1 7Dx2 7Hx3 7S 2C", T::ThreeOfAKind, 3200},
        {"7Cx1 7Dx2 7Hx3 7S 2C", T::FourOfAKind, 6400},
        {"7C 7D 2H 2S 3C", T::ThreeOfAKind, 0},
        {"7C 7D 7H 2S 3C", T::FourOfAKind, 0},
        // Five of one value is a full house, two pairs, three, four and five of a kind.
        {"6Cx1 6Dx2 6Hx3 6Sx4 6Cx5", T::FullHouse, 2949120},
        {"6Cx1 6Dx2 6Hx3 6Sx4 6Cx5", T::TwoPairs, 737280},
        {"6Cx1 6Dx2 6Hx3 6Sx4 6Cx5", T::ThreeOfAKind, 204800},
        {"6Cx1 6Dx2 6Hx3 6Sx4 6Cx5", T::FourOfAKind, 1638400},
        {"6Cx1 6Dx2 6Hx3 6Sx4 6Cx5", T::FiveOfAKind, 19660800},
        {"6Cx1 6Dx2 6Hx3 6Sx4 6Cx5", T::SixOfAKind, 0},
        {"4C 4D 4H 4S 4C 4D", T::SixOfAKind, 1000},
        {"4C 4D 4H 4S 4Cx1 4D", T::FiveOfAKind, 1200},
        {"4C 4D 4H 4S 4C 5D", T::SixOfAKind, 0},
    });
}

// Groups are visited in the order their value first appears in the hand, so reordering the same
// cards can change the score. With 5Cx1 5D ahead of four sevens the fives have already added 1,
// giving 45 x 2 = 90; with the sevens first the visit ends before the fives and 45 remains. Two
// triples give 4+2 and 1+0, so 45 x 2^7 = 5760.
TEST(HandScorer, TwoPairsVisitInOrderOfFirstOccurrence) {
    ExpectCases({
        {"5C 5D 9H 9S 2C", T::TwoPairs, 45},
        {"5C 5D 9H 2S 3C", T::TwoPairs, 0},
        {"8C 8D 8H 2S 2C", T::TwoPairs, 45},
        {"8C 8D 8H 2S 3C", T::TwoPairs, 0},
        {"3Cx1 3Dx2 3Hx4 9S 9C 9Dx1", T::TwoPairs, 5760}, // two triples, two largest of each
        {"7Cx1 7D 7H 7S 2C", T::TwoPairs, 90},
        // Four of a kind stops the visit: an earlier pair keeps its share, a later one adds nothing.
        {"5Cx1 5D 7H 7S 7C 7D", T::TwoPairs, 90},
        {"7C 7D 7H 7S 5Cx1 5D", T::TwoPairs, 45},
        {"2Cx1 2D 3H 3S 4Cx2 4D", T::TwoPairs, 360}, // a third pair adds too
    });
}

// The triple adds its three largest modifiers and the pair its two largest. Four sevens with x1 to
// x4 and a pair with x1 give 4+3+2+1 = 10, so 90 x 1024 = 92160. With two triples the first one
// met counts as the triple: the threes add 1, the nines 3+2, and 90 x 2^6 = 5760. An Ace fits both
// the even and the odd variant, so there the pair decides.
TEST(HandScorer, FullHouses) {
    ExpectCases({
        {"8C 8D 8H 2S 2C", T::FullHouse, 90},
        {"2Sx1 2C 8C 8D 8Hx2", T::FullHouse, 720}, // the pair before the triple
        {"8C 8D 8H 2S 3C", T::FullHouse, 0},
        {"7Cx1 7Dx2 7Hx3 7Sx4 5C 5Dx1", T::FullHouse, 92160},
        {"3Cx1 3D 3H 9Sx2 9Cx1 9Dx3", T::FullHouse, 5760}, // the second triple gives two
        {"8C 8D 8H 8S 2C", T::FullHouse, 0},
        {"8C 8D 8H 2S 2C", T::EvenFullHouse, 300},
        {"8C 8D 8H 3S 3C", T::EvenFullHouse, 0},
        {"AC AD AH 2S 2C", T::EvenFullHouse, 300}, // the Ace is even here
        {"AC AD AH 3S 3C", T::OddFullHouse, 300},  // and odd here
        {"9C 9D 9H 3S 3C", T::OddFullHouse, 300},
        {"9C 9D 9H 2S 2C", T::OddFullHouse, 0},
        {"9C 9D 2H 3S 3C", T::OddFullHouse, 0},
        // Fuller house: four and a pair, or six of one value; never five cards.
        {"7C 7D 7H 7S 5C 5D", T::FullerHouse, 400},
        {"7Cx1 7D 7H 7S 5C 5Dx1", T::FullerHouse, 1600},
        {"4C 4D 4H 4S 4C 4D", T::FullerHouse, 400},
        {"7C 7D 7H 7S 7C 5D", T::FullerHouse, 0},
        {"7C 7D 7H 5S 5C 5D", T::FullerHouse, 0},
        {"7C 7D 7H 7S 5C", T::FullerHouse, 0},
    });
}

// The base is 250, or 1000 for a royal flush. Six suited cards in a run offer two sets of five,
// and only the end cards' modifiers choose between them: 4Hx2 against 9Hx1 keeps the low five, for
// 2+1 = 3 and 250 x 8 = 2000. On a tie of x1 and x1 one of them is left out, so the result is 500
// and not 1000. The royal row with 9Sx3 counts the Ace's x1 but not the nine's x3.
TEST(HandScorer, StraightAndRoyalFlushes) {
    ExpectCases({
        {"5H 6H 7H 8H 9H", T::StraightFlush, 250},
        {"5H 6H 7H 8H 9H 2C", T::StraightFlush, 250},
        {"5Hx1 6H 7H 8H 9Hx2", T::StraightFlush, 2000},
        {"5H 6H 7H 8H 9C", T::StraightFlush, 0},
        {"2H 5H 7H 9H JH", T::StraightFlush, 0},
        {"2H 3H 4H 5H AHx2", T::StraightFlush, 1000}, // around the corner
        {"2H 3H 4H 5H 9H AHx1", T::StraightFlush, 500},
        {"2Hx1 3H 4H 5H 6H AHx2", T::StraightFlush, 1000}, // five highest of the six, not the run
        // A run of six: the five lowest when the lowest card carries more than the highest.
        {"4Hx2 5Hx1 6H 7H 8H 9Hx1", T::StraightFlush, 2000},
        {"4Hx1 5Hx1 6H 7H 8H 9Hx2", T::StraightFlush, 2000},
        {"4Hx1 5H 6H 7H 8H 9Hx1", T::StraightFlush, 500},
        {"10S JS QS KS AS", T::StraightFlush, 250},
        {"10S JS QS KS AS", T::RoyalFlush, 1000},
        {"10Sx1 JS QS KS AS", T::RoyalFlush, 2000},
        {"9S 10S JS QS KS AS", T::RoyalFlush, 1000},
        {"9Sx3 10S JS QS KS ASx1", T::RoyalFlush, 2000}, // the first run of exactly five
        {"10S JS QS KS AS 2H", T::RoyalFlush, 1000},
        {"9S 10S JS QS KS", T::RoyalFlush, 0},
        {"10S JS QS KS AH", T::RoyalFlush, 0},
    });
}

// The Ace changes meaning by type: it passes as odd and as even, and it counts 1 towards UnderTen,
// where 1+1+2+2+3 = 9 qualifies and 10 does not. ElderFlush asks for six Aces of any suits, so the
// same cards are also six of a kind.
TEST(HandScorer, FlatTypes) {
    ExpectCases({
        {"AC 3D 5H 7S 9C", T::AllOdds, 50},
        {"AC 3D 5H 7S 9Cx3", T::AllOdds, 50}, // modifiers never count here
        {"AC 3D 5H 7S 8C", T::AllOdds, 0},
        {"15C 3D 5H 7S 9C", T::AllOdds, 50},
        {"AC 2D 4H 6S 8C", T::AllEvens, 50},
        {"AC 2D 4H 6S 9C", T::AllEvens, 0},
        {"AC AD 2H 2S 3C", T::UnderTen, 250}, // Aces count 1: 9
        {"AC AD 2H 2S 4C", T::UnderTen, 0},   // 10
        {"AC AD AH AS AC AD", T::ElderFlush, 5000},
        {"AC AD AH AS AC KD", T::ElderFlush, 0},
        {"AC AD AH AS AC", T::ElderFlush, 0},
        {"AC AD AH AS AC AD", T::SixOfAKind, 1000},
    });
}

// The declared score is a display constant and is not always what gets awarded: an ElderFlush row
// shows 2500 while the hand scores 5000. Value-based types have no constant and declare 0.
TEST(HandScorer, ElderFlushRowShowsHalfOfItsValue) {
    EXPECT_EQ(HandScorer::DeclaredScore(T::ElderFlush), 2500);
    EXPECT_EQ(HandScorer::CalculateScore(T::ElderFlush, H("AC AD AH AS AC AD")), 5000);
    EXPECT_EQ(HandScorer::DeclaredScore(T::LargerStraight), 800);
    EXPECT_EQ(HandScorer::DeclaredScore(T::Varnel), 0);
}

// Random modifiers are included because a nonzero base would show up whatever the doubling. The
// five types share one requirement, six cards, so any score at all from five is wrong.
TEST(HandScorer, SixCardTypesNeverScoreFiveCards) {
    Random rng(11);
    for (int i = 0; i < 3000; ++i) {
        std::vector<CardRef> hand;
        for (int k = 0; k < 5; ++k) {
            auto c = std::make_shared<CardData>();
            c->Randomize(rng);
            c->ScoreModifier = rng.Range(0, 3);
            hand.push_back(c);
        }
        // ASSERT ends the whole test at the first bad hand. The message prints that hand in
        // notation, ready to be added as a row in one of the tables above.
        for (T t : {T::FullerHouse, T::GreaterFlush, T::SixOfAKind, T::ElderFlush, T::LargerStraight})
            ASSERT_EQ(HandScorer::CalculateScore(t, hand), 0) << CardNotation::FormatHand(hand);
    }
}

TEST(HandScorer, EveryTypeAgreesWithItsParts) {
    // Broad invariants over random five- and six-card hands: never negative, and the types built on
    // others never score without them.
    Random rng(5);
    for (int i = 0; i < 4000; ++i) {
        std::vector<CardRef> hand;
        // Alternates five and six cards, so both hand sizes get 2000 hands each.
        const int n = 5 + (i % 2);
        for (int k = 0; k < n; ++k) {
            auto c = std::make_shared<CardData>();
            c->Randomize(rng);
            if (rng.Range(0, 4) == 0)
                c->Value = rng.Range(2, 6); // more pairs and runs
            c->ScoreModifier = rng.Range(0, 2);
            hand.push_back(c);
        }
        auto score = [&](T t) { return HandScorer::CalculateScore(t, hand); };
        const std::string text = CardNotation::FormatHand(hand);
        for (int t = 0; t < HandScorer::kHandTypeCount; ++t)
            ASSERT_GE(score(static_cast<T>(t)), 0) << text;
        // The values dealt here are positive and no slot is empty, so the sum that Varnel scores
        // must be positive too.
        ASSERT_GT(score(T::Varnel), 0) << text;
        if (score(T::RoyalFlush) > 0)
            ASSERT_GT(score(T::StraightFlush), 0) << text;
        if (score(T::StraightFlush) > 0)
            ASSERT_GT(score(T::Flush), 0) << text;
        // The implications run one way only. A run of five contains a run of four, and 2-3-4-5
        // with an Ace satisfies both types, but a small straight alone says nothing about a large
        // one.
        if (score(T::LargeStraight) > 0)
            ASSERT_GT(score(T::SmallStraight), 0) << text;
        if (score(T::FiveOfAKind) > 0)
            ASSERT_GT(score(T::FullHouse), 0) << text;
        // Four equal cards count as two pairs by themselves, so 7 7 7 7 2 scores under both types.
        if (score(T::FourOfAKind) > 0)
            ASSERT_GT(score(T::TwoPairs), 0) << text;
        if (score(T::FullHouse) > 0)
            ASSERT_GT(score(T::ThreeOfAKind), 0) << text;
        if (score(T::EvenFullHouse) > 0 || score(T::OddFullHouse) > 0)
            ASSERT_GT(score(T::FullHouse), 0) << text;
        if (score(T::GreaterFlush) > 0)
            ASSERT_GT(score(T::Flush), 0) << text;
    }
}

// One empty slot voids the whole hand instead of being skipped. The hand with "--" and five good
// cards proves it, since those five alone would score 23 as Varnel. The empty vector is checked
// with AllOdds as well, because "every card is odd" is trivially true when there are no cards.
TEST(HandScorer, EmptySlotScoresNothing) {
    const auto hand = H("AC AD AH AS --");
    for (int t = 0; t < HandScorer::kHandTypeCount; ++t)
        EXPECT_EQ(HandScorer::CalculateScore(static_cast<T>(t), hand), 0) << t;
    EXPECT_EQ(HandScorer::CalculateScore(T::Varnel, H("-- 2C 3D 4H 5S 9C")), 0);
    EXPECT_EQ(HandScorer::CalculateScore(T::Varnel, std::vector<CardRef>{}), 0);
    EXPECT_EQ(HandScorer::CalculateScore(T::AllOdds, std::vector<CardRef>{}), 0);
}

// Casting an arbitrary integer to the type must give a score of 0 and the name "Unknown". Two
// kinds of name are kept apart: GetHandName returns the string the score sheet uses as its text
// ID, while HandTypeName must survive a round trip through ParseHandTypeName, which is
// case-sensitive.
TEST(HandScorer, TypesOutsideTheEnumeration) {
    const auto hand = H("2C 3D 4H 5S 9C");
    EXPECT_EQ(HandScorer::CalculateScore(static_cast<T>(26), hand), 0);
    EXPECT_EQ(HandScorer::CalculateScore(static_cast<T>(-1), hand), 0);
    EXPECT_STREQ(HandScorer::GetHandName(static_cast<T>(26)), "Unknown");
    EXPECT_STREQ(HandScorer::GetHandName(static_cast<T>(-1)), "Unknown");
    EXPECT_STREQ(HandScorer::GetHandName(T::Varnel), "HAND_TYPE_VARNEL");
    EXPECT_STREQ(HandScorer::GetHandName(T::Peasant), "HAND_TYPE_PEASANTS");
    EXPECT_STREQ(HandScorer::GetHandName(T::FullerHouse), "FULL CITADEL");
    EXPECT_STREQ(HandScorer::GetHandName(T::LargerStraight), "ULTRA STRAIT");
    EXPECT_STREQ(HandScorer::GetHandName(T::OddFullHouse), "HAND_TYPE_ODD_FULL_HOUSE");
    for (int t = 0; t < HandScorer::kHandTypeCount; ++t)
        EXPECT_EQ(HandScorer::ParseHandTypeName(HandScorer::HandTypeName(static_cast<T>(t))),
                  static_cast<T>(t));
    EXPECT_FALSE(HandScorer::ParseHandTypeName("varnel"));
}

TEST(HandScorer, Helpers) {
    EXPECT_EQ(HandScorer::FindCommonSuit(std::vector<CardRef>{}), -1);
    EXPECT_EQ(HandScorer::FindCommonSuit(H("2H 3H 4C 5C 6D")), 0); // a tie goes to the lower suit
    EXPECT_EQ(HandScorer::FindCommonSuit(H("2H 3H 4C 5S 6D")), 2);
    EXPECT_EQ(HandScorer::FindCommonSuit(H("2S")), 3);

    // A chain is a pair of run length and modifier sum, read from the given index. Each pair of
    // equal neighbours adds the larger of its two modifiers: max(1, 0) + max(0, 2) = 3, while the
    // length stays at the three ranks 5, 6 and 7.
    EXPECT_EQ(HandScorer::CheckStraightChain(H("5Cx1 5D 5Hx2 6S 7C"), 0), (HandScorer::Chain{3, 3}));
    EXPECT_EQ(HandScorer::CheckStraightChain(H("2C 3D 5H 6S 7C"), 0), (HandScorer::Chain{2, 0}));
    EXPECT_EQ(HandScorer::CheckStraightChain(H("2C 3D 5H 6Sx1 7C"), 2), (HandScorer::Chain{3, 1}));
    // A start index past the end or below zero yields an empty chain instead of reading outside
    // the hand.
    EXPECT_EQ(HandScorer::CheckStraightChain(H("2C 3D"), 5), (HandScorer::Chain{0, 0}));
    EXPECT_EQ(HandScorer::CheckStraightChain(H("2C 3D"), -1), (HandScorer::Chain{0, 0}));
    // A null entry ends the run even though the 4 behind it would continue it.
    EXPECT_EQ(HandScorer::CheckStraightChain(H("2C 3D -- 4H"), 0), (HandScorer::Chain{2, 0}));

    // Both triples add their modifiers, 1+2+0 and 1+0+4, which makes 8. The flag is separate from
    // the sum because a matching group without modifiers also sums to 0.
    EXPECT_EQ(HandScorer::ScoreNOfAKind(H("3Cx1 3Dx2 3H 9Sx1 9C 9Dx4"), 3), (HandScorer::NOfAKind{true, 8}));
    EXPECT_EQ(HandScorer::ScoreNOfAKind(H("3Cx1 3Dx2 3H 9Sx1 9C 9Dx4"), 4), (HandScorer::NOfAKind{false, 0}));
    // The direct scorers skip empty entries rather than fail.
    EXPECT_EQ(HandScorer::ScoreVarnel(H("2C -- 3D")), 5);
}

// Modifier sums, value sums and the final product can each exceed 32 bits, so each has a row of
// its own. The largest shift that fits is shown by 20 x 2^26 = 1342177280; one more doubling would
// pass the limit. The hand holding both extreme values makes the difference between neighbours too
// wide for 32 bits. In C++ -3 % 2 is -1, so the negative AllOdds row fails if oddness is tested as
// a remainder equal to 1.
TEST(HandScorer, HostileRecordsSaturateAndNeverGoNegative) {
    ExpectCases({
        {"2Cx-3 3D 4H 5S 9C", T::Varnel, 23},   // a negative modifier doubles nothing...
        {"2Cx-3 3Dx2 4H 5S 9C", T::Varnel, 92}, // ...and cancels no other card's doubling
        {"AS AD AH AC KSx40", T::Varnel, kMax}, // 2^40 saturates
        {"AS AD AH AC KSx30", T::Varnel, kMax}, // 69 x 2^30 overflows 32 bits
        {"2S 3D 4H 5C 6Sx26", T::Varnel, 20 << 26},
        {"2Sx2147483647 3Dx2147483647 4Hx2147483647 5Cx2147483647 6Sx2147483647 7Cx2147483647", T::Varnel,
         kMax},
        {"2147483647C 2147483647D 2147483647H 2147483647S 2147483647C", T::Varnel, kMax},
        {"2147483647C 2147483647D 2H 3S 4C", T::Royal, kMax},
        {"-2147483648C 2147483647D 2H 3S 4C", T::SmallStraight, 0},
        {"-2147483648C -2147483648D 5H 6S 7C", T::Varnel, 0}, // a sum below zero scores nothing
        {"-5C -5D 2H 3S 4C", T::Peasant, 0},
        {"-2C -4D 2H 4S 6C", T::AllEvens, 50},
        {"-3C -5D AH 3S 5C", T::AllOdds, 50},
        {"0C 0D 0H 2S 3C", T::ThreeOfAKind, 50},
        {"0C 0D 2H 3S 4C", T::Peasant, 0},
        {"5Cx31 6D 7H 8S 9C", T::LargeStraight, kMax},
        {"2C 5C 7C 9C JCx100", T::Flush, kMax},
        {"6Cx40 6D 6H 6S 6C 6D", T::SixOfAKind, kMax},
    });
}

// Notation cannot express such suits, so they are written into the parsed cards. The cards still
// have values, and Varnel gives 2+5+7+9+11 = 34, but no suit or colour type accepts them.
// FindCommonSuit ignores them: it returns -1 when no card has a known suit, and a single Hearts
// card then wins with a count of one.
TEST(HandScorer, SuitsOutsideTheEnumerationBelongToNoSuit) {
    auto hand = H("2C 5C 7C 9C JC");
    for (auto& c : hand)
        c->Suit = static_cast<CardData::Suits>(9);
    EXPECT_EQ(HandScorer::CalculateScore(T::Flush, hand), 0);
    EXPECT_EQ(HandScorer::CalculateScore(T::AllBlack, hand), 0);
    EXPECT_EQ(HandScorer::CalculateScore(T::AllRed, hand), 0);
    EXPECT_EQ(HandScorer::FindCommonSuit(hand), -1);
    EXPECT_EQ(HandScorer::CalculateScore(T::Varnel, hand), 34);
    hand[0]->Suit = static_cast<CardData::Suits>(-4);
    hand[1]->Suit = CardData::Suits::Hearts;
    EXPECT_EQ(HandScorer::FindCommonSuit(hand), 2);
}

TEST(HandScorer, LongerHandsStayDefined) {
    // Not a table hand, but a caller's array of any length must not break the rules' arithmetic.
    std::vector<CardRef> many;
    for (int i = 0; i < 40; ++i)
        many.push_back(MakeCard(CardData::Suits::Spades, 14, 0, 1));
    EXPECT_EQ(HandScorer::CalculateScore(T::ElderFlush, many), 5000);
    EXPECT_EQ(HandScorer::CalculateScore(T::Varnel, many), kMax);
    // Only six cards' modifiers count however many match: each card carries 1, so the score is
    // 1000 x 2^6 = 64000. Varnel and GreaterFlush count all forty and saturate.
    EXPECT_EQ(HandScorer::CalculateScore(T::SixOfAKind, many), 64000);
    EXPECT_EQ(HandScorer::CalculateScore(T::GreaterFlush, many), kMax);
    EXPECT_GT(HandScorer::CalculateScore(T::FullerHouse, many), 0);
    std::vector<CardRef> one{MakeCard(CardData::Suits::Spades, 14)};
    for (int t = 0; t < HandScorer::kHandTypeCount; ++t)
        EXPECT_GE(HandScorer::CalculateScore(static_cast<T>(t), one), 0);
}

} // namespace
} // namespace ms
