#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ms {

// A calendar date, as the daily deal and the history know it.
struct CivilDate {
    int32_t Year = 2000;
    int32_t Month = 1; // 1-12
    int32_t Day = 1;   // 1-31, as the month has

    bool operator==(const CivilDate&) const = default;
    // "2025-06-14".
    std::string Format() const;
    // A date written as Format() writes it, a real day of its month from year 1 to 9999; nothing otherwise.
    static std::optional<CivilDate> Parse(std::string_view text);
    static bool IsValid(int32_t year, int32_t month, int32_t day);
};

// Every game is a deal: one number decides the order of every shuffle the game makes (and every card
// a rune draws by luck), so the same number with the same choices gives the same cards, whoever plays
// it. The daily deal's number comes from the date alone.
class DealNumber {
public:
    // The numbers a player can type: up to nine digits. 0 marks a game with no number (the guided first
    // hand, or a game from before deal numbers were kept).
    static constexpr int64_t kNone = 0;
    static constexpr int64_t kFirst = 1;
    static constexpr int64_t kLast = 999'999'999;
    static constexpr int32_t kMaxDigits = 9;

    static bool IsDeal(int64_t number) { return number >= kFirst && number <= kLast; }
    // The deal of the day: the same for everyone on that date, and no date's deal is another's.
    static int64_t Daily(const CivilDate& date);
    // A new deal from any 64 random bits.
    static int64_t FromBits(uint64_t bits);
    // The seed of the `draw`-th random draw of deal `number` (draws count from 0 within a game).
    static uint64_t DrawSeed(int64_t number, int32_t draw);
    // The number with a space every three digits from the right, as players read it: "482 113 907".
    static std::string Grouped(int64_t number);
    // A typed number: 1 to 9 decimal digits of a deal; nothing otherwise.
    static std::optional<int64_t> Parse(std::string_view digits);
};

} // namespace ms
