#pragma once
#include "rules/CardData.h"
#include "rules/HandTypes.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

namespace ms {

// The rule book of the game: the 26 hand types, their declared scores and what a hand scores as each.
//
// A hand is the row read in row order: the split-off card first when there is one, then the slot
// cards; a null entry is an empty slot. The order matters: distinct values are visited in order of
// first occurrence and equal values keep their order when the hand is sorted.
//
// Hostile records (a crafted save) never cause undefined behaviour: a negative ScoreModifier counts
// as no doubling, sums and products are worked out in 64 bits and every score is clamped to
// [0, INT32_MAX], a suit outside Clubs..Spades belongs to no suit (neither red nor black).
//
// Every function depends on its arguments alone. The game reaches them through its score rows'
// class (HandScorer::CalculateScore...); the score command and the scoring benchmark link them alone.
class HandRules {
public:
    using HandTypes = ms::HandTypes;
    static constexpr int32_t kHandTypeCount = ms::kHandTypeCount;

    // Declared scores: the doubled bases, the flat scores, and what a static row shows.
    static constexpr int32_t SmallStraight_Score = 40;
    static constexpr int32_t TwoPairs_Score = 45;
    static constexpr int32_t ThreeOfAKind_Score = 50;
    static constexpr int32_t LargeStraight_Score = 75;
    static constexpr int32_t Flush_Score = 80;
    static constexpr int32_t FullHouse_Score = 90;
    static constexpr int32_t FourOfAKind_Score = 100;
    static constexpr int32_t StraightFlush_Score = 250;
    static constexpr int32_t RoyalFlush_Score = 1000;
    static constexpr int32_t AllOdd_Score = 50;
    static constexpr int32_t AllEven_Score = 50;
    static constexpr int32_t AllRed_Score = 50;
    static constexpr int32_t AllBlack_Score = 50;
    static constexpr int32_t UnderTen_Score = 250;
    static constexpr int32_t FiveOfAKind_Score = 600;
    static constexpr int32_t SixOfAKind_Score = 1000;
    static constexpr int32_t FullerHouse_Score = 400;
    static constexpr int32_t GreaterFlush_Score = 350;
    static constexpr int32_t LargerStraight_Score = 800;
    static constexpr int32_t ElderFlush_Score = 2500;
    static constexpr int32_t EvenFullHouse_Score = 300;
    static constexpr int32_t OddFullHouse_Score = 300;
    // Six Aces evaluate to twice what their row displays.
    static constexpr int32_t ElderFlush_Evaluated = 5000;

    using Cards = std::span<const CardRef>;
    // (chain length, modifier sum of the chain)
    using Chain = std::pair<int32_t, int64_t>;
    // (found, modifier sum)
    using NOfAKind = std::pair<bool, int64_t>;

    // The score of `cards` as `handType`: 0 when the hand does not qualify, when any entry is empty,
    // for an empty hand, for LargerStraight and for a type outside the enumeration.
    static int32_t CalculateScore(HandTypes handType, Cards cards);

    // What `cards` score as every hand type, indexed by the type's number: for each type the same as
    // CalculateScore, worked out in one pass from one reading, sort and grouping of the hand.
    using Scores = std::array<int32_t, kHandTypeCount>;
    static Scores CalculateScores(Cards cards);

    // The row caption key ("HAND_TYPE_VARNEL"...); "Unknown" outside the enumeration.
    static const char* GetHandName(HandTypes handType);
    // The enumerator's own name ("Varnel"...), as tools and data files spell it; "Unknown" outside.
    static const char* HandTypeName(HandTypes handType) { return ms::HandTypeName(handType); }
    static std::optional<HandTypes> ParseHandTypeName(std::string_view name) {
        return ms::ParseHandTypeName(name);
    }
    static std::optional<HandTypes> HandTypeFromName(std::string_view name) {
        return ParseHandTypeName(name);
    }
    static bool IsValidHandType(HandTypes handType) { return ms::IsValidHandType(handType); }
    // Types 0..3 score the card values; their rows show the live score.
    static bool IsValueBased(HandTypes handType) {
        return static_cast<int32_t>(handType) >= 0 && static_cast<int32_t>(handType) <= 3;
    }
    // The number a static row shows (the declared constant); 0 for the value-based types.
    static int32_t DeclaredScore(HandTypes handType);

    // The suit held by the most cards, the lowest suit number on a tie; -1 when no card has a suit.
    static int32_t FindCommonSuit(Cards cards);
    // The run starting at `index` of a hand already sorted by ascending value. A duplicate value keeps
    // the run going and adds only what its modifier has over the card before it. (0, 0) for an index
    // outside the hand or an empty entry there; an empty entry ends a run.
    static Chain CheckStraightChain(Cards sortedCards, int32_t index);
    // Whether some value is held at least n times; the sum of the n largest modifiers of every such value.
    static NOfAKind ScoreNOfAKind(Cards cards, int32_t n);

    // One hand type each, on a complete hand (empty entries are skipped).
    static int32_t ScoreVarnel(Cards cards);
    static int32_t ScoreAceHigh(Cards cards);
    static int32_t ScorePeasantPair(Cards cards);
    static int32_t ScoreRoyalPair(Cards cards);
    static int32_t ScoreSmallStraight(Cards cards);
    static int32_t ScoreTwoPairs(Cards cards);
    static int32_t ScoreThreeOfAKind(Cards cards);
    static int32_t ScoreLargeStraight(Cards cards);
    static int32_t ScoreFlush(Cards cards);
    static int32_t ScoreFullHouse(Cards cards);
    static int32_t ScoreFourOfAKind(Cards cards);
    static int32_t ScoreStraightFlush(Cards cards);
    static int32_t ScoreRoyalFlush(Cards cards);
    static int32_t ScoreAllOdds(Cards cards);
    static int32_t ScoreAllEvens(Cards cards);
    static int32_t ScoreAllRed(Cards cards);
    static int32_t ScoreAllBlack(Cards cards);
    static int32_t ScoreUnderTen(Cards cards);
    static int32_t ScoreEvenFullHouse(Cards cards);
    static int32_t ScoreOddFullHouse(Cards cards);
    static int32_t ScoreFiveOfAKind(Cards cards);
    static int32_t ScoreSixOfAKind(Cards cards);
    static int32_t ScoreFullerHouse(Cards cards);
    static int32_t ScoreGreaterFlush(Cards cards);
    static int32_t ScoreElderFlush(Cards cards);

    // base x 2^modifierSum, clamped to [0, INT32_MAX]; a base of 0 or less scores 0.
    static int32_t Doubled(int64_t base, int64_t modifierSum);
};

} // namespace ms
