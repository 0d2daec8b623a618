#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace ms {

// One card. A shared mutable record: the draw pile, the card on the table and the gold list hold the
// same record, so a change through one holder is seen by all.
class CardData {
public:
    enum class Suits : int32_t { Clubs = 0, Diamonds = 1, Hearts = 2, Spades = 3 };
    enum class CardTypes : int32_t { Standard = 0, Challenge = 1, Tarot = 2, Rune = 3 };
    enum class Challenges : int32_t {
        None = -1,
        SmallStraight = 0,
        TwoPairs = 1,
        ThreeOfAKind = 2,
        LargeStraight = 3,
        Flush = 4,
        TheLovers = 5,
        TheHermit = 6,
        TheWheel = 7,
        TheDevil = 8,
        HighPriestess = 9,
        TheHierophant = 10,
    };

    static constexpr int32_t MinValue = 2;
    static constexpr int32_t MaxValue = 14;

    CardTypes CardType = CardTypes::Standard;
    Suits Suit = Suits::Clubs;
    Challenges Challenge = Challenges::None;
    int32_t Value = 0;
    int32_t DealModifier = 0;
    int32_t ScoreModifier = 0;
    bool RuneAffected = false;

    CardData() = default;
    CardData(Suits suit, int32_t value, int32_t deals, int32_t scoreModifier);
    CardData(Suits suit, int32_t value, bool isTarot);
    explicit CardData(Challenges challenge);

    int32_t CardValue() const { return Value; }
    std::string HumanValue() const;
    bool IsGold() const { return DealModifier > 0 || ScoreModifier > 0; }

    // Any suit, a value from 2 to the Ace. `random` is any source with Range(min, max) over [min, max).
    template <class RandomSource> void Randomize(RandomSource& random) {
        Suit = static_cast<Suits>(random.Range(0, 4));
        Value = random.Range(2, 15);
    }
    std::string GetDealText() const;
    std::string GetScoreText() const;
    std::string HumanReadableCardString(bool includeModifiers) const;
    // One line to a log (anything with Write(std::string)).
    template <class LogSink> void PrintCard(LogSink& log) const { log.Write(HumanReadableCardString(true)); }

    static const char* SuitName(Suits suit);
    // 2^exponent as a score factor, saturating at the 32-bit maximum; exponents below 0 count as 0.
    static int32_t DoublingFactor(int64_t exponent);
};

using CardRef = std::shared_ptr<CardData>;

inline CardRef MakeCard(CardData::Suits suit, int32_t value, int32_t deals = 0, int32_t scoreModifier = 0) {
    return std::make_shared<CardData>(suit, value, deals, scoreModifier);
}

} // namespace ms
