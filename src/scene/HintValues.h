#pragma once
#include "rules/HandTypes.h"

#include <array>
#include <cstdint>

// What the barkeep's hint counts each row worth while it stays open: about what the row adds to a
// game's total, on average, when it is kept for a good hand (including the games where it never is).
// Writing a row gains its score less this; a hand no row takes ends the game and loses them all.
// Measured with `moonstone-tool bot` over a thousand games and rounded (see README, "The barkeep's
// hint and the bot").
namespace ms::hintvalues {

inline constexpr std::array<int32_t, kHandTypeCount> kRowPar = {
    // Varnel, AceHigh, Peasant, Royal
    35, 30, 14, 22,
    // SmallStraight, TwoPairs, ThreeOfAKind, LargeStraight, Flush, FullHouse, FourOfAKind
    30, 32, 35, 45, 45, 50, 35,
    // StraightFlush, RoyalFlush, AllOdds, AllEvens, AllRed, AllBlack, UnderTen
    20, 10, 30, 30, 35, 35, 60,
    // FiveOfAKind, SixOfAKind, FullerHouse, GreaterFlush, LargerStraight, ElderFlush
    10, 5, 5, 5, 0, 0,
    // EvenFullHouse, OddFullHouse
    30, 30};

} // namespace ms::hintvalues
