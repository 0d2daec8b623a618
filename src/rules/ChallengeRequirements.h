#pragma once
#include "rules/CardData.h"
#include "rules/HandRules.h"

#include <cstdint>
#include <optional>
#include <span>

namespace ms {

// What completes each challenge, as one table of named predicates. A base challenge (bought in the
// shop) is completed by writing its hand type; a tarot challenge (bought at a reading) by the row on
// the table or the game's counts when a hand is written or the game ends.
class ChallengeRequirements {
public:
    using Challenges = CardData::Challenges;
    enum class Kind { Base, Tarot };

    // The Hermit is met by a finished game whose total stays below this.
    static constexpr int32_t kHermitTotal = 50;
    // The Wheel is met once more cards than this have been dealt in one game.
    static constexpr int32_t kWheelCards = 104;

    // Everything a requirement reads.
    struct Context {
        std::optional<HandRules::HandTypes> scoredHandType; // the type just written, if any
        std::span<const CardRef> row;                       // the table's row in row order
        bool gameOver = false;
        std::optional<int32_t> sheetTotal; // none without a score sheet
        int32_t cardsDealtThisGame = 0;
    };

    struct Requirement {
        Challenges challenge;
        Kind kind;
        const char* name; // the challenge as the log names it
        bool (*isMet)(const Context&);
    };

    // Every challenge in its number order (the index is the challenge's number).
    static std::span<const Requirement> All();
    // The challenge's entry; none for None or a number outside the table.
    static const Requirement* Find(Challenges challenge);
    // Whether `challenge` is a challenge of `kind` and `context` meets it; never for anything else.
    static bool IsMet(Kind kind, Challenges challenge, const Context& context);
    // The challenge's name ("SmallStraight"...); "None" outside the table.
    static const char* Name(Challenges challenge);
};

} // namespace ms
