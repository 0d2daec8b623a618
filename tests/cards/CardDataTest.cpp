/*
 * Checks the plain card record without a scene: what the constructors set, how a card is put into
 * words, the range of random draws, and that copies of a reference point to one record. The text
 * tests build cards from suit, value, deal modifier and score modifier, in that order.
 */
#include "rules/CardData.h"
#include "engine/Random.h"

#include <gtest/gtest.h>
#include <limits>

namespace ms {
namespace {

using S = CardData::Suits;

TEST(CardData, DefaultsAndConstructors) {
    CardData d;
    EXPECT_EQ(d.Challenge, CardData::Challenges::None);
    EXPECT_EQ(static_cast<int>(d.Challenge), -1);
    EXPECT_EQ(d.CardType, CardData::CardTypes::Standard);
    CardData tarot(S::Clubs, 7, true);
    EXPECT_EQ(tarot.CardType, CardData::CardTypes::Tarot);
    CardData ch(CardData::Challenges::TheDevil);
    EXPECT_EQ(ch.CardType, CardData::CardTypes::Challenge);
    EXPECT_EQ(ch.Value, 0);
}

TEST(CardData, HumanValueTable) {
    // Values up to 10 print as digits, even zero and negatives, 11 to 19 have names, and from 20
    // on the text is a question mark instead of a failure.
    const std::pair<int, const char*> cases[] = {
        {-3, "-3"},     {0, "0"},       {1, "1"},    {7, "7"},     {10, "10"},     {11, "Jack"},
        {12, "Queen"},  {13, "King"},   {14, "Ace"}, {15, "Tome"}, {16, "Zealot"}, {17, "Acolyte"},
        {18, "Priest"}, {19, "Cosmos"}, {20, "?"},   {99, "?"}};
    for (auto [v, text] : cases) {
        CardData d(S::Clubs, v, 0, 0);
        EXPECT_EQ(d.HumanValue(), text) << v;
    }
}

TEST(CardData, Texts) {
    EXPECT_EQ(CardData(S::Clubs, 5, 1, 0).GetDealText(), "+1 Deals");
    EXPECT_EQ(CardData(S::Clubs, 5, 0, 0).GetScoreText(), "1X Score");
    // The score modifier is an exponent of two: 0 gives 1X, 2 gives 4X and 3 gives 8X. At 40 the
    // power no longer fits 32 bits, so the factor stops at the largest int32_t.
    EXPECT_EQ(CardData(S::Clubs, 5, 0, 3).GetScoreText(), "8X Score");
    // A crafted modifier cannot overflow the factor.
    EXPECT_EQ(CardData(S::Clubs, 5, 0, 40).GetScoreText(),
              std::to_string(std::numeric_limits<int32_t>::max()) + "X Score");
    EXPECT_EQ(CardData(S::Spades, 14, 0, 0).HumanReadableCardString(false), "Ace of Spades");
    EXPECT_EQ(CardData(S::Hearts, 12, 1, 0).HumanReadableCardString(true), "Queen of Hearts +1 Deals");
    EXPECT_EQ(CardData(S::Clubs, 13, 2, 2).HumanReadableCardString(true), "King of Clubs +2 Deals 4X Score");
    EXPECT_EQ(CardData(S::Clubs, 13, 2, 2).HumanReadableCardString(false), "King of Clubs");
}

TEST(CardData, RandomizeDrawsValidCards) {
    // With a fixed seed and 2000 draws over 13 values, missing either end of the range would point
    // to wrong bounds rather than bad luck.
    Random r(3);
    CardData d;
    bool sawAce = false, sawTwo = false;
    for (int i = 0; i < 2000; ++i) {
        d.Randomize(r);
        ASSERT_GE(d.Value, 2);
        ASSERT_LE(d.Value, 14);
        ASSERT_GE(static_cast<int>(d.Suit), 0);
        ASSERT_LE(static_cast<int>(d.Suit), 3);
        sawAce |= d.Value == 14;
        sawTwo |= d.Value == 2;
    }
    EXPECT_TRUE(sawAce && sawTwo);
}

TEST(CardData, HoldersShareOneRecord) {
    CardRef onTable = MakeCard(S::Diamonds, 9);
    CardRef inGoldList = onTable;
    // The change goes through one holder and is read through the other; a copied record would
    // still show 0.
    onTable->DealModifier += 1;
    EXPECT_EQ(inGoldList->DealModifier, 1);
}

} // namespace
} // namespace ms
