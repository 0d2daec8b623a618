#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace ms {

// The 26 hand types, numbered as the save file and the sheet layouts number them. The score sheet
// rows and the rules of each type use these values (`HandScorer::HandTypes` is this enumeration).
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

inline constexpr int32_t kHandTypeCount = 26;

inline constexpr bool IsValidHandType(HandTypes handType) {
    return static_cast<int32_t>(handType) >= 0 && static_cast<int32_t>(handType) < kHandTypeCount;
}

// The enumerator's own name ("Varnel"...), as the save file, tools and data files spell it;
// "Unknown" outside the enumeration.
const char* HandTypeName(HandTypes handType);
std::optional<HandTypes> ParseHandTypeName(std::string_view name);

} // namespace ms
