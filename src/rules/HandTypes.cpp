/*
 * Translates hand types to names and back through one table, so both directions share a spelling.
 */
#include "rules/HandTypes.h"

#include <array>

namespace ms {

namespace {
// Indexed by enumerator number, so the order must follow HandTypes; too few names would still
// compile and leave null pointers at the end.
constexpr std::array<const char*, kHandTypeCount> kTypeNames = {
    "Varnel",        "AceHigh",       "Peasant",     "Royal",        "SmallStraight",  "TwoPairs",
    "ThreeOfAKind",  "LargeStraight", "Flush",       "FullHouse",    "FourOfAKind",    "StraightFlush",
    "RoyalFlush",    "AllOdds",       "AllEvens",    "AllRed",       "AllBlack",       "UnderTen",
    "FiveOfAKind",   "SixOfAKind",    "FullerHouse", "GreaterFlush", "LargerStraight", "ElderFlush",
    "EvenFullHouse", "OddFullHouse",
};
} // namespace

const char* HandTypeName(HandTypes handType) {
    return IsValidHandType(handType) ? kTypeNames[static_cast<size_t>(handType)] : "Unknown";
}

std::optional<HandTypes> ParseHandTypeName(std::string_view name) {
    // The match is exact and case-sensitive: "Royal" stops at index 3, while "royal" and "Unknown"
    // run through to nullopt.
    for (size_t i = 0; i < kTypeNames.size(); ++i)
        if (name == kTypeNames[i])
            return static_cast<HandTypes>(i);
    return std::nullopt;
}

} // namespace ms
