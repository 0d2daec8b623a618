/*
 * Builds card records and turns them into display text. HumanReadableCardString joins the value
 * and suit names, then adds the deal and score texts; the score text gets its multiplier from
 * DoublingFactor.
 */
#include "rules/CardData.h"

#include <fmt/format.h>
#include <limits>

namespace ms {

CardData::CardData(Suits suit, int32_t value, int32_t deals, int32_t scoreModifier)
    : Suit(suit), Value(value), DealModifier(deals), ScoreModifier(scoreModifier) {}

CardData::CardData(Suits suit, int32_t value, bool isTarot)
    : CardType(isTarot ? CardTypes::Tarot : CardTypes::Standard), Suit(suit), Value(value) {}

CardData::CardData(Challenges challenge) : CardType(CardTypes::Challenge), Challenge(challenge) {}

std::string CardData::HumanValue() const {
    // Covers 0 and negative values too, so a blank card of value 0 reads "0".
    if (Value <= 10)
        return std::to_string(Value);
    switch (Value) {
    case 11:
        return "Jack";
    case 12:
        return "Queen";
    case 13:
        return "King";
    case 14:
        return "Ace";
    case 15:
        return "Tome";
    case 16:
        return "Zealot";
    case 17:
        return "Acolyte";
    case 18:
        return "Priest";
    case 19:
        return "Cosmos";
    default:
        return "?";
    }
}

int32_t CardData::DoublingFactor(int64_t exponent) {
    if (exponent <= 0)
        return 1;
    // Exponent 30 gives 1073741824, but 2 to the power 31 is one more than an int32_t holds, so
    // from there the result stays at 2147483647.
    if (exponent >= 31)
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(int64_t{1} << exponent);
}

std::string CardData::GetDealText() const {
    return fmt::format("+{} Deals", DealModifier);
}

std::string CardData::GetScoreText() const {
    return fmt::format("{}X Score", DoublingFactor(ScoreModifier));
}

const char* CardData::SuitName(Suits suit) {
    switch (suit) {
    case Suits::Clubs:
        return "Clubs";
    case Suits::Diamonds:
        return "Diamonds";
    case Suits::Hearts:
        return "Hearts";
    case Suits::Spades:
        return "Spades";
    }
    // Reached only by a value outside the four suits.
    return "?";
}

std::string CardData::HumanReadableCardString(bool includeModifiers) const {
    std::string s = fmt::format("{} of {}", HumanValue(), SuitName(Suit));
    if (includeModifiers) {
        // Modifiers of zero or less add no text. A queen of hearts with deals 2 and score modifier
        // 3 gives "Queen of Hearts +2 Deals 8X Score".
        if (DealModifier > 0)
            s += fmt::format(" {}", GetDealText());
        if (ScoreModifier > 0)
            s += fmt::format(" {}", GetScoreText());
    }
    return s;
}

} // namespace ms
