#pragma once
#include "rules/CardData.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ms {

// The short card notation of the command-line tools: a rank (2-10, J, Q, K, A, or any integer such
// as 15), a suit letter (C, D, H, S), then optionally x<N> (ScoreModifier) and d<N> (DealModifier)
// in either order: AS, 10H, 7Cx2, 15D, QHd1x1. "--" is an empty slot.
class CardNotation {
public:
    static constexpr std::string_view kEmptySlot = "--";

    struct ParseResult {
        bool ok = false;
        CardRef card;      // null for an empty slot
        std::string error; // why the token is not a card
    };

    // One token. Standard cards only; the rank and the modifiers must fit in 32 bits.
    static ParseResult Parse(std::string_view token);

    // The token for a card; "--" for an empty slot. Modifiers of 0 are left out; the x part comes first.
    // A suit outside Clubs..Spades prints as '?', which does not parse back.
    static std::string Format(const CardData& card);
    static std::string Format(const CardRef& card);
    // Tokens joined by single spaces.
    static std::string FormatHand(std::span<const CardRef> cards);

    // Whitespace-separated tokens of one line. On the first bad token returns false with `error`
    // naming it; `cards` then holds what came before.
    static bool ParseHand(std::string_view line, std::vector<CardRef>& cards, std::string& error);
};

} // namespace ms
