/*
 * Converts cards to short text tokens and back. Parse consumes the front of the token from left to
 * right, rank, then suit, then modifiers, and returns at the first part it cannot read, quoting
 * the whole token in the error. ParseHand cuts a line at whitespace and gives each piece to Parse,
 * while FormatHand joins what Format writes. Suit, value and the two modifiers are the parts
 * written; card type, challenge and the rune mark have no place in a token.
 */
#include "rules/CardNotation.h"

#include <cctype>
#include <fmt/format.h>
#include <iterator>
#include <limits>

namespace ms {

namespace {

// Compares the range directly: std::isdigit depends on the locale and is undefined for a negative
// char.
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// An optionally signed decimal integer at the front of `s`, range-checked to 32 bits.
// Advances `s` past it; false when there is none or it does not fit.
bool TakeInt(std::string_view& s, int32_t& out, bool& overflow) {
    // `s` and `out` change only on success. On failure `overflow` tells a number that is too large
    // from one that is absent.
    overflow = false;
    size_t i = 0;
    bool negative = false;
    if (i < s.size() && s[i] == '-') {
        negative = true;
        ++i;
    }
    if (i >= s.size() || !IsDigit(s[i]))
        return false;
    int64_t v = 0;
    for (; i < s.size() && IsDigit(s[i]); ++i) {
        v = v * 10 + (s[i] - '0');
        // The magnitude may reach 2147483648, one past the maximum, because -2147483648 is negated
        // only after the loop. Stopping here also keeps `v` far from 64-bit overflow, however many
        // digits follow.
        if (v > int64_t{std::numeric_limits<int32_t>::max()} + 1) {
            overflow = true;
            return false;
        }
    }
    if (negative)
        v = -v;
    // Catches the value the loop lets through for the sake of its negative: 2147483648 without a
    // minus sign.
    if (v > std::numeric_limits<int32_t>::max() || v < std::numeric_limits<int32_t>::min()) {
        overflow = true;
        return false;
    }
    out = static_cast<int32_t>(v);
    s.remove_prefix(i);
    return true;
}

CardNotation::ParseResult Fail(std::string_view token, const std::string& why) {
    CardNotation::ParseResult r;
    r.error = "bad card '" + std::string(token) + "': " + why;
    return r;
}

} // namespace

CardNotation::ParseResult CardNotation::Parse(std::string_view token) {
    // Tested before the rank, since TakeInt would take the first '-' for a sign and fail. An empty
    // slot is a success with a null card, so callers check `card` as well as `ok`.
    if (token == kEmptySlot) {
        ParseResult r;
        r.ok = true;
        return r;
    }
    std::string_view s = token;
    if (s.empty())
        return Fail(token, "empty");

    int32_t value = 0;
    switch (s.front()) {
    case 'J':
        value = 11;
        s.remove_prefix(1);
        break;
    case 'Q':
        value = 12;
        s.remove_prefix(1);
        break;
    case 'K':
        value = 13;
        s.remove_prefix(1);
        break;
    case 'A':
        value = 14;
        s.remove_prefix(1);
        break;
    // The number is not held to 2..14: 15D gives 15, and 11S gives the same value as JS.
    default: {
        bool overflow = false;
        if (!TakeInt(s, value, overflow))
            return Fail(token, overflow ? "rank does not fit in 32 bits"
                                        : "expected a rank (2-10, J, Q, K, A or a number)");
    }
    }

    if (s.empty())
        return Fail(token, "expected a suit letter (C, D, H, S) after the rank");
    CardData::Suits suit;
    switch (s.front()) {
    case 'C':
        suit = CardData::Suits::Clubs;
        break;
    case 'D':
        suit = CardData::Suits::Diamonds;
        break;
    case 'H':
        suit = CardData::Suits::Hearts;
        break;
    case 'S':
        suit = CardData::Suits::Spades;
        break;
    default:
        return Fail(token, std::string("unknown suit '") + s.front() + "' (expected C, D, H or S)");
    }
    s.remove_prefix(1);

    int32_t score = 0, deals = 0;
    bool haveScore = false, haveDeals = false;
    // Each pass takes one letter and its number. For 7Cx2d1 the rest is "x2d1": the first pass
    // sets the score to 2, the second the deals to 1. 7Cx2x3 fails on the second x.
    while (!s.empty()) {
        const char kind = s.front();
        if (kind != 'x' && kind != 'd')
            return Fail(token, std::string("unexpected '") + kind + "' (modifiers are x<N> and d<N>)");
        // A reference, so that setting `have` below marks the flag of this letter.
        bool& have = kind == 'x' ? haveScore : haveDeals;
        if (have)
            return Fail(token, std::string("'") + kind + "' given twice");
        have = true;
        s.remove_prefix(1);
        bool overflow = false;
        if (!TakeInt(s, kind == 'x' ? score : deals, overflow))
            return Fail(token, overflow ? std::string("'") + kind + "' modifier does not fit in 32 bits"
                                        : std::string("expected a number after '") + kind + "'");
    }

    ParseResult r;
    r.ok = true;
    r.card = MakeCard(suit, value, deals, score);
    return r;
}

// Values 11 to 14 print as letters, all others as digits. An Ace of Spades with score modifier 1
// and deal modifier 2 gives ASx1d2.
std::string CardNotation::Format(const CardData& card) {
    const char* face = nullptr;
    switch (card.Value) {
    case 11:
        face = "J";
        break;
    case 12:
        face = "Q";
        break;
    case 13:
        face = "K";
        break;
    case 14:
        face = "A";
        break;
    default:
        break;
    }
    char suit = '?';
    switch (card.Suit) {
    case CardData::Suits::Clubs:
        suit = 'C';
        break;
    case CardData::Suits::Diamonds:
        suit = 'D';
        break;
    case CardData::Suits::Hearts:
        suit = 'H';
        break;
    case CardData::Suits::Spades:
        suit = 'S';
        break;
    }
    fmt::memory_buffer out;
    if (face)
        fmt::format_to(std::back_inserter(out), "{}{}", face, suit);
    else
        fmt::format_to(std::back_inserter(out), "{}{}", card.Value, suit);
    // Leaving out a 0 loses nothing, because Parse starts both modifiers at 0. Negative ones are
    // written with their sign, which TakeInt accepts.
    if (card.ScoreModifier != 0)
        fmt::format_to(std::back_inserter(out), "x{}", card.ScoreModifier);
    if (card.DealModifier != 0)
        fmt::format_to(std::back_inserter(out), "d{}", card.DealModifier);
    return fmt::to_string(out);
}

std::string CardNotation::Format(const CardRef& card) {
    return card ? Format(*card) : std::string(kEmptySlot);
}

std::string CardNotation::FormatHand(std::span<const CardRef> cards) {
    std::string s;
    for (const CardRef& c : cards) {
        // Testing the text for emptiness is enough to place the separators, since Format returns
        // at least one character even for an empty slot.
        if (!s.empty())
            s += ' ';
        s += Format(c);
    }
    return s;
}

// A blank line is a success with no cards, and "AS -- 10H" gives three entries with a null in the
// middle. `error` is left untouched on success.
bool CardNotation::ParseHand(std::string_view line, std::vector<CardRef>& cards, std::string& error) {
    cards.clear();
    size_t i = 0;
    while (i < line.size()) {
        // The cast matters: std::isspace is undefined for a negative char.
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i])))
            ++i;
        // Without this stop, trailing spaces would hand Parse an empty token, which it refuses.
        if (i >= line.size())
            break;
        size_t j = i;
        while (j < line.size() && !std::isspace(static_cast<unsigned char>(line[j])))
            ++j;
        ParseResult r = Parse(line.substr(i, j - i));
        if (!r.ok) {
            error = r.error;
            return false;
        }
        cards.push_back(r.card);
        i = j;
    }
    return true;
}

} // namespace ms
