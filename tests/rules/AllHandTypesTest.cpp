// The one pass over all 26 hand types against the types evaluated one by one, over pools of generated
// hands that reach the deeper branches: repeated values, one suit, Aces, modifiers, six cards, runs,
// hostile records and empty entries.
#include "rules/CardNotation.h"
#include "rules/HandRules.h"
#include "rules/HandScoresMemo.h"

#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <vector>

namespace ms {
namespace {

using T = HandRules::HandTypes;
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// How one pool's hands are drawn.
struct Pool {
    const char* name;
    std::vector<int32_t> values; // drawn from, uniformly
    std::vector<int32_t> suits;
    std::vector<int32_t> modifiers; // drawn for a card that gets one
    // Tested per card against a draw from 0.0 up to but not including 1.0 with a strict less-than,
    // so 0.0 gives no card a modifier.
    double modifierChance;
    std::vector<int> sizes; // hand sizes, drawn uniformly
    // An empty entry still takes up one of the hand's places, so a hand of size 5 may hold fewer
    // than five cards.
    double emptyChance;     // an entry left empty
};

// Both ends are included: Range(2, 14) gives 13 values. With from above to the list is empty, and
// nothing can be drawn from an empty list.
std::vector<int32_t> Range(int32_t from, int32_t to) {
    std::vector<int32_t> v;
    for (int32_t i = from; i <= to; ++i)
        v.push_back(i);
    return v;
}

// A pool's position here sets its random seed in the tests below, so a pool put in the middle
// changes the hands of those after it, while one added at the end leaves the rest alone. A value
// listed twice is drawn twice as often: {14, 14, 14, 13} gives an Ace three times in four.
const std::vector<Pool>& Pools() {
    static const std::vector<Pool> pools = {
        {"fair deal", Range(2, 14), {0, 1, 2, 3}, {1}, 0.0, {5}, 0.0},
        {"pairs and houses", {2, 3, 4}, {0, 1, 2, 3}, {1, 2}, 0.2, {5, 6}, 0.0},
        {"one suit", Range(2, 14), {2}, {1}, 0.1, {5, 6}, 0.0},
        {"two suits of a colour", Range(2, 14), {1, 2}, {1}, 0.1, {5, 6}, 0.0},
        {"runs", Range(9, 14), {0, 3}, {1, 2, 3}, 0.3, {5, 6}, 0.0},
        {"low runs with an Ace", {2, 3, 4, 5, 6, 14}, {0, 1}, {1, 2}, 0.3, {5, 6}, 0.0},
        {"royal cards of one suit", Range(10, 14), {3}, {1, 4}, 0.3, {5, 6}, 0.0},
        {"Aces", {14, 14, 14, 13}, {0, 1, 2, 3}, {1, 3}, 0.3, {5, 6}, 0.0},
        {"odd and even", {2, 4, 6, 8, 3, 5, 7, 9, 14}, {0, 1, 2, 3}, {1}, 0.2, {5, 6}, 0.0},
        {"under ten", {2, 3, 14}, {0, 1, 2, 3}, {1}, 0.2, {5, 6}, 0.0},
        {"many doublings", Range(2, 14), {0, 1, 2, 3}, {5, 20, 31, 40, kMax}, 0.6, {5, 6}, 0.0},
        {"six cards", Range(2, 14), {0, 1, 2, 3}, {1, 2}, 0.25, {6}, 0.0},
        {"hostile records",
         {0, -5, 1, 15, 100, kMax, std::numeric_limits<int32_t>::min(), 14, 2},
         {-1, 0, 3, 4, 99},
         {-7, -1, 1, kMax},
         0.4,
         {5, 6},
         0.0},
        {"other lengths", {2, 3, 14, 13, 10}, {0, 1, 2, 3}, {1}, 0.2, {1, 2, 3, 4, 7, 8, 9, 12}, 0.0},
        {"empty entries", Range(2, 14), {0, 1, 2, 3}, {1}, 0.1, {5, 6}, 0.15},
    };
    return pools;
}

// The hand depends on the generator's state and on the order of the draws below: one more or one
// fewer draw shifts every later card and hand of the pool.
std::vector<CardRef> Draw(const Pool& p, std::mt19937& rng) {
    // The distribution includes both its bounds, hence size() - 1. The list must not be empty, as
    // 0 - 1 would wrap round to the largest size_t.
    auto pick = [&rng](const auto& from) {
        return from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(rng)];
    };
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    std::vector<CardRef> hand;
    const int size = pick(p.sizes);
    for (int i = 0; i < size; ++i) {
        // The draw is made even where emptyChance is 0.0, so raising a pool's chance from zero
        // does not by itself change how many numbers this step uses.
        if (chance(rng) < p.emptyChance) {
            hand.push_back(nullptr);
            continue;
        }
        auto c = std::make_shared<CardData>();
        c->Value = pick(p.values);
        // A plain cast with no range check, which is how the hostile pool gets suits such as -1
        // and 99 into a card.
        c->Suit = static_cast<CardData::Suits>(pick(p.suits));
        if (chance(rng) < p.modifierChance)
            c->ScoreModifier = pick(p.modifiers);
        hand.push_back(c);
    }
    return hand;
}

constexpr int kHandsPerPool = 2000;

TEST(AllHandTypes, OnePassScoresEveryTypeAsTheTypeAlone) {
    for (size_t p = 0; p < Pools().size(); ++p) {
        const Pool& pool = Pools()[p];
        // A fixed seed for each pool, so a failing hand comes up again on the next run. The
        // standard library's distributions may differ between implementations, so another
        // toolchain may draw other hands.
        std::mt19937 rng(static_cast<uint32_t>(1000 + p));
        for (int n = 0; n < kHandsPerPool; ++n) {
            const std::vector<CardRef> hand = Draw(pool, rng);
            const HandRules::Scores all = HandRules::CalculateScores(hand);
            for (int32_t t = 0; t < HandRules::kHandTypeCount; ++t) {
                const auto type = static_cast<T>(t);
                const int32_t alone = HandRules::CalculateScore(type, hand);
                // ASSERT stops at the first difference, as one broken rule could otherwise print
                // thousands of lines; the message gives the hand in notation so it can be tried
                // alone.
                ASSERT_EQ(all[static_cast<size_t>(t)], alone)
                    << pool.name << ": " << CardNotation::FormatHand(hand) << " as "
                    << HandRules::HandTypeName(type);
            }
        }
    }
}

TEST(AllHandTypes, ThePoolsReachTheRareTypes) {
    // Without these the comparison above would pass on zeros alone.
    std::vector<int> qualified(HandRules::kHandTypeCount, 0);
    for (size_t p = 0; p < Pools().size(); ++p) {
        // The same seeds and number of hands as in the comparison test, so what is counted here is
        // what was compared there. Change one and the other must follow.
        std::mt19937 rng(static_cast<uint32_t>(1000 + p));
        for (int n = 0; n < kHandsPerPool; ++n) {
            const HandRules::Scores all = HandRules::CalculateScores(Draw(Pools()[p], rng));
            for (size_t t = 0; t < all.size(); ++t)
                qualified[t] += all[t] > 0;
        }
    }
    // The counts run over all the pools together: a type needs one positive score from any of
    // them, not one from each.
    for (int32_t t = 0; t < HandRules::kHandTypeCount; ++t) {
        const auto type = static_cast<T>(t);
        if (type != T::LargerStraight) // never scores
            EXPECT_GT(qualified[static_cast<size_t>(t)], 0) << HandRules::HandTypeName(type);
    }
}

TEST(AllHandTypes, EmptyHandsAndEmptyEntriesScoreNothing) {
    const std::vector<CardRef> none;
    std::vector<CardRef> gap;
    std::string error;
    // The "--" leaves the middle entry empty. The four Aces around it would otherwise be worth
    // something, so zero in every type shows that one gap voids the whole hand.
    ASSERT_TRUE(CardNotation::ParseHand("AS AH -- AD AC", gap, error)) << error;
    for (const auto& hand : {none, gap})
        for (int32_t score : HandRules::CalculateScores(hand))
            EXPECT_EQ(score, 0) << CardNotation::FormatHand(hand);
}

TEST(AllHandTypes, TheMemoAnswersForWhatTheCardsHoldNow) {
    std::vector<CardRef> hand;
    std::string error;
    ASSERT_TRUE(CardNotation::ParseHand("2C 2D 5H 9S KC", hand, error)) << error;
    HandScoresMemo memo;
    const auto peasant = static_cast<size_t>(T::Peasant), three = static_cast<size_t>(T::ThreeOfAKind);
    EXPECT_EQ(memo.Get(hand)[peasant], 4);
    // Only two 2s so far, so three of a kind gives nothing until the 5 is turned into a third 2
    // below.
    EXPECT_EQ(memo.Get(hand)[three], 0);
    // The same records, changed in place (as a rune changes a card): the memo sees it.
    hand[2]->Value = 2;
    EXPECT_EQ(memo.Get(hand)[three], HandRules::ThreeOfAKind_Score);
    hand[4]->ScoreModifier = 1;
    // Compared with a fresh calculation rather than a fixed number: what matters is that a changed
    // modifier or suit leaves no old answer behind.
    EXPECT_EQ(memo.Get(hand), HandRules::CalculateScores(hand));
    hand[1]->Suit = CardData::Suits::Clubs;
    EXPECT_EQ(memo.Get(hand), HandRules::CalculateScores(hand));
    // An entry emptied, then a card added: a different hand each time.
    const CardRef kept = hand[3];
    hand[3] = nullptr;
    // The three 2s are still in entries 0 to 2, yet the score falls to zero because of the empty
    // entry.
    EXPECT_EQ(memo.Get(hand)[three], 0);
    hand[3] = kept;
    hand.push_back(std::make_shared<CardData>(CardData::Suits::Hearts, 2, 0, 0));
    // The added 2 of Hearts makes six cards with four 2s. The King still has its modifier of 1,
    // but it is not one of the four, so the plain score is expected.
    EXPECT_EQ(memo.Get(hand)[static_cast<size_t>(T::FourOfAKind)], HandRules::FourOfAKind_Score);
}

} // namespace
} // namespace ms
