/*
 * Checks the tables behind the tarot reader: the challenge readings, the rewards, the plain
 * readings and the card faces. A lookup takes a challenge, an index or a card. One that finds
 * nothing answers with a null pointer or, for a face number, with -1, so a caller has to test the
 * result before using it. Face numbers join the parts: ChallengeFace and FaceOf give the index
 * that FaceAt takes.
 */
#include "rules/TarotReadings.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace ms {
namespace {

using C = CardData::Challenges;
using R = TarotReadings;

TEST(TarotReadings, TheFiveChallengesComeInOrderAtRisingPrices) {
    struct Row {
        C challenge;
        int32_t price;
        const char* line;
    };
    const Row expected[] = {
        {C::TheLovers, 0, "TAROT_THELOVERS"},
        {C::TheHermit, 100, "TAROT_THEHERMIT"},
        {C::TheWheel, 150, "TAROT_THEWHEEL"},
        {C::TheDevil, 200, "TAROT_THEDEVIL"},
        {C::HighPriestess, 250, "TAROT_THEHIGHPRIESTESS"},
    };
    const auto readings = R::ChallengeReadings();
    // The loop indexes both lists by one counter, so a difference in length has to stop the test
    // here.
    ASSERT_EQ(readings.size(), std::size(expected));
    for (size_t i = 0; i < readings.size(); ++i) {
        EXPECT_EQ(readings[i].challenge, expected[i].challenge) << i;
        EXPECT_EQ(readings[i].price, expected[i].price) << i;
        EXPECT_STREQ(readings[i].lineKey, expected[i].line) << i;
        // Compares addresses, not contents: the lookup must return the very element of the list
        // that ChallengeReadings shows, so the two cannot drift apart.
        EXPECT_EQ(R::ChallengeReadingFor(expected[i].challenge), &readings[i]);
    }
    // Past the fifth (and for anything that is not a tarot challenge) she reads plainly.
    for (C other : {C::TheHierophant, C::None, C::Flush, static_cast<C>(11)})
        EXPECT_EQ(R::ChallengeReadingFor(other), nullptr) << static_cast<int>(other);
    EXPECT_EQ(R::kPlainReadingPrice, 10);
}

TEST(TarotReadings, EachRewardIsTheRuneOfTheChallengeDoneBeforeTheNextTarot) {
    struct Row {
        C next; // the challenge done is the one before it
        int32_t rewardIndex;
        const char* line;
        int32_t rune; // Rune::Modifiers
    };
    const Row expected[] = {
        {C::TheHermit, 0, "TAROT_COMPLETE_THEHERMIT", 1},            // The Lovers: raise
        {C::TheWheel, 1, "TAROT_COMPLETE_THEWHEEL", 2},              // The Hermit: lower
        {C::TheDevil, 4, "TAROT_COMPLETE_THEDEVIL", 5},              // The Wheel: suit
        {C::HighPriestess, 2, "TAROT_COMPLETE_THEHIGHPRIESTESS", 3}, // The Devil: join
        {C::TheHierophant, 3, "TAROT_COMPLETE_THEHIEROPHANT", 4},    // The High Priestess: split
    };
    for (const Row& row : expected) {
        const R::Reward* r = R::RewardFor(row.next);
        ASSERT_NE(r, nullptr) << static_cast<int>(row.next);
        EXPECT_EQ(r->rewardIndex, row.rewardIndex);
        EXPECT_STREQ(r->lineKey, row.line);
        // In all five rows the modifier is rewardIndex + 1, for example index 4 and modifier 5. A
        // change to one numbering has to be matched in the other.
        EXPECT_EQ(r->runeModifier, row.rune);
    }
    // The five rewards were found above, so an equal count means that the table holds no further
    // one.
    EXPECT_EQ(R::Rewards().size(), std::size(expected));
    for (C none : {C::TheLovers, C::None, static_cast<C>(11)})
        EXPECT_EQ(R::RewardFor(none), nullptr) << static_cast<int>(none);
}

TEST(TarotReadings, SixteenPlainReadingsEachWithItsOwnLine) {
    std::set<std::string> lines;
    for (int32_t r = 0; r < R::kPlainReadingCount; ++r) {
        const char* line = R::PlainReadingLine(r);
        ASSERT_NE(line, nullptr) << r;
        // The set drops repeated texts, so two readings that share a line would leave fewer than
        // 16 entries.
        lines.insert(line);
    }
    EXPECT_EQ(lines.size(), 16u);
    EXPECT_STREQ(R::PlainReadingLine(0), "TAROT_THEMAGICIAN");
    EXPECT_STREQ(R::PlainReadingLine(15), "TAROT_THEFOOL");
    for (int32_t bad : {-1, 16, 1000})
        EXPECT_EQ(R::PlainReadingLine(bad), nullptr) << bad;
}

// The deck holds each of the 22 cards once: its number and its name are its own.
TEST(TarotReadings, TheDeckHasEveryCardOnceWithItsNumberAndName) {
    std::set<int32_t> numbers;
    std::set<std::string> names;
    for (int32_t i = 0; i < R::kFaceCount; ++i) {
        const R::Face* f = R::FaceAt(i);
        ASSERT_NE(f, nullptr) << i;
        numbers.insert(f->number);
        names.insert(f->nameKey);
    }
    EXPECT_EQ(numbers.size(), 22u);
    EXPECT_EQ(*numbers.begin(), 0);
    // 22 different whole numbers from 0 to 21 leave no gap, so no number is missing or used twice.
    EXPECT_EQ(*numbers.rbegin(), 21);
    EXPECT_EQ(names.size(), 22u);
    EXPECT_EQ(R::FaceAt(-1), nullptr);
    EXPECT_EQ(R::FaceAt(22), nullptr);

    // A challenge shows its face at challenge + 11; a plain reading's card its value.
    EXPECT_STREQ(R::FaceAt(R::ChallengeFace(C::TheLovers))->nameKey, "TAROT_NAME_THELOVERS");
    EXPECT_STREQ(R::FaceAt(R::ChallengeFace(C::TheHierophant))->nameKey, "TAROT_NAME_THEHIEROPHANT");
    EXPECT_EQ(R::ChallengeFace(C::Flush), -1);
    EXPECT_EQ(R::FaceOf(CardData(CardData::Suits::Clubs, 12, true)), 12);
    // The face is 19 because TheDevil has the value 8, and 8 + 11 = 19.
    EXPECT_EQ(R::FaceOf(CardData(C::TheDevil)), 19);
    EXPECT_EQ(R::FaceOf(CardData(C::SmallStraight)), -1);
    // The value 12 alone does not make a face: the Clubs card above, built with a final true, has
    // one, and this Hearts card has none.
    EXPECT_EQ(R::FaceOf(CardData(CardData::Suits::Hearts, 12, 0, 0)), -1);
    // 40 lies past the last face, 21, so the answer is -1 and not a number that FaceAt would
    // refuse.
    EXPECT_EQ(R::FaceOf(CardData(CardData::Suits::Clubs, 40, true)), -1);
}

} // namespace
} // namespace ms
