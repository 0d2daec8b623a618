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

inline constexpr std::array<int32_t, kHandTypeCount> kRowPar = {49, 44, 13, 21, 25, 33, 28, 21, 17, 22, 8, 3, 1, 4, 4, 35, 34, 15, 1, 1, 1, 1, 0, 0, 4, 4};

} // namespace ms::hintvalues
