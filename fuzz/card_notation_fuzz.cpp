// The card notation of the command-line tools on arbitrary text: one token and one whole line. What it
// accepts is a standard card that writes back to a token reading as the same card; what it refuses is
// named in the message; and any card at all writes to a token that reads back to it.
#include "FuzzCheck.h"
#include "rules/CardNotation.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

using ms::fuzz::Require;

using ms::CardData;
using ms::CardNotation;
using ms::CardRef;

bool SameCard(const CardData& a, const CardData& b) {
    return a.Value == b.Value && a.Suit == b.Suit && a.ScoreModifier == b.ScoreModifier &&
           a.DealModifier == b.DealModifier && a.CardType == b.CardType;
}

void CheckToken(std::string_view token) {
    const CardNotation::ParseResult r = CardNotation::Parse(token);
    Require(r.ok == r.error.empty());
    if (!r.ok) {
        Require(r.error.find("'" + std::string(token) + "'") != std::string::npos);
        return;
    }
    if (!r.card) {
        Require(token == CardNotation::kEmptySlot);
        return;
    }
    Require(r.card->CardType == CardData::CardTypes::Standard);
    const std::string canonical = CardNotation::Format(r.card);
    const CardNotation::ParseResult again = CardNotation::Parse(canonical);
    Require(again.ok && again.card && SameCard(*again.card, *r.card));
    Require(CardNotation::Format(again.card) == canonical);
}

void CheckLine(std::string_view line) {
    std::vector<CardRef> cards;
    std::string error;
    const bool ok = CardNotation::ParseHand(line, cards, error);
    Require(cards.size() <= line.size() / 2 + 1);
    if (!ok) {
        Require(error.rfind("bad card '", 0) == 0);
        return;
    }
    // The hand written back reads as the same hand.
    const std::string written = CardNotation::FormatHand(cards);
    std::vector<CardRef> again;
    Require(CardNotation::ParseHand(written, again, error));
    Require(again.size() == cards.size());
    for (size_t i = 0; i < cards.size(); ++i) {
        Require(static_cast<bool>(again[i]) == static_cast<bool>(cards[i]));
        if (cards[i])
            Require(SameCard(*again[i], *cards[i]));
    }
}

// Every standard card, whatever its numbers, has a token that reads back to it.
void CheckAnyCard(const uint8_t* data, size_t size) {
    int32_t fields[3] = {0, 0, 0};
    if (size < sizeof fields + 1)
        return;
    std::memcpy(fields, data, sizeof fields);
    const auto suit = static_cast<CardData::Suits>(data[sizeof fields] % 4);
    const CardData card(suit, fields[0], fields[1], fields[2]);
    const CardNotation::ParseResult r = CardNotation::Parse(CardNotation::Format(card));
    Require(r.ok && r.card && SameCard(*r.card, card));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckToken(text);
    CheckLine(text);
    CheckAnyCard(data, size);
    return 0;
}
