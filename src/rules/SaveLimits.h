#pragma once
#include "rules/HandTypes.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace ms {

// What play can reach in the game that reads a save: the scene values and data files the member
// table's ranges depend on. The game fills it from its scene; a default one knows the values the game
// is built around and leaves unbounded what it cannot know (any sheet row, any score, any dialogue index).
struct SaveLimits {
    // The scores a hand type can make: Lowest..Highest, each doubled once per score doubling of its
    // cards when Doubles (saturating at the 32-bit maximum), and 0 when the row is not written.
    struct ScoreShape {
        int32_t Lowest = 0;
        int32_t Highest = 0;
        bool Doubles = false;
    };

    // The chips a save may hold; the bank never goes below 0 (every purchase checks the balance).
    static constexpr int32_t kMaxBank = 1'000'000'000;
    // One gold card is chosen per completed base challenge.
    static constexpr int32_t kBaseChallengeCount = 5;
    static constexpr int32_t kDeckSize = 52;
    // The cards every hand starts with: no hand is written before five new cards have been dealt.
    static constexpr int32_t kCardsPerHand = 5;
    // Longer than any language name the game writes.
    static constexpr size_t kMaxLanguageName = 64;

    // Deals a hand starts with.
    int32_t HandDeals = 3;
    // A full sheet carries its total, with the bonus it may have earned, and the prestige bonus over
    // into the next.
    int32_t SheetBonus = 50;
    int32_t PrestigeBonus = 500;
    // The rows of each sheet layout; empty: every hand type may be written.
    std::vector<HandTypes> BasicRows;
    std::vector<HandTypes> CasinoRows;
    // Per hand type; none: any score.
    std::array<std::optional<ScoreShape>, kHandTypeCount> Scores{};
    // The dialogue banks by number, with the conversations each holds (-1: not known). Empty: any
    // bank number is kept.
    std::map<int32_t, int32_t> DialogueBanks;

    // The largest score `handType` can make that is not above `value`, with at most `doublings` score
    // doublings: `value` itself when it is one, 0 when none is.
    int32_t ScoreAtMost(HandTypes handType, int32_t value, int32_t doublings) const;
    // The most a row of `handType` can score with at most `doublings` doublings.
    int32_t RowMaximum(HandTypes handType, int32_t doublings) const;
    // The rows of the layout a game at the casino (or at the table) writes to; empty: any.
    const std::vector<HandTypes>& Rows(bool atCasino) const { return atCasino ? CasinoRows : BasicRows; }
};

} // namespace ms
