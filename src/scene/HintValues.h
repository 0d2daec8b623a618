#pragma once
#include "rules/HandTypes.h"

#include <array>
#include <cstdint>

// What the barkeep's hint counts each row worth while it stays open: about what the row adds to a
// game's total on average when it is kept for a good hand, the games where it never is included.
// Writing a row gains its score less this; a hand no row takes ends the game and loses them all.
// Found by play: the bot played 300 games with the pars of the round before, each row's par moved
// halfway to what that row brought a game, and the round with the best mean total was kept (see
// README, "The barkeep's hint and the bot").
namespace ms::hintvalues {

inline constexpr std::array<int32_t, kHandTypeCount> kRowPar = {
    // Varnel, AceHigh, Peasant, Royal
    49, 44, 13, 21,
    // SmallStraight, TwoPairs, ThreeOfAKind, LargeStraight, Flush, FullHouse, FourOfAKind
    25, 33, 28, 21, 17, 22, 8,
    // StraightFlush, RoyalFlush, AllOdds, AllEvens, AllRed, AllBlack, UnderTen
    3, 1, 4, 4, 35, 34, 15,
    // FiveOfAKind, SixOfAKind, FullerHouse, GreaterFlush, LargerStraight, ElderFlush
    1, 1, 1, 1, 0, 0,
    // EvenFullHouse, OddFullHouse
    4, 4};

} // namespace ms::hintvalues
