/*
 * Gives each kind of poker hand a fixed number and states how many kinds there are.
 */
#pragma once
#include <cstdint>

namespace ms {

// The rule book of the game and one row of the score sheet.
class HandScorer {
public:
    // The values run from 0 to 25 without gaps or repeats, so one cast to int32_t fits as an index
    // into an array of kHandTypeCount entries.
    enum class HandTypes : int32_t {
        Varnel = 0,
        AceHigh = 1,
        Peasant = 2,
        Royal = 3,
        SmallStraight = 4,
        TwoPairs = 5,
        ThreeOfAKind = 6,
        LargeStraight = 7,
        Flush = 8,
        FullHouse = 9,
        FourOfAKind = 10,
        StraightFlush = 11,
        RoyalFlush = 12,
        AllOdds = 13,
        AllEvens = 14,
        AllRed = 15,
        AllBlack = 16,
        UnderTen = 17,
        FiveOfAKind = 18,
        SixOfAKind = 19,
        FullerHouse = 20,
        GreaterFlush = 21,
        LargerStraight = 22,
        ElderFlush = 23,
        EvenFullHouse = 24,
        OddFullHouse = 25,
    };
    // One more than the last value, OddFullHouse = 25. It is written by hand, so adding a hand
    // numbered 26 means raising this to 27.
    static constexpr int32_t kHandTypeCount = 26;
};

} // namespace ms
