#pragma once
#include "rules/HandTypes.h"

#include <cstdint>
#include <map>
#include <string>

namespace ms {

class ScriptPointer;

// Plays whole games on the table as a player would, through the real input path: after every deal
// it holds the cards and writes the rows the barkeep's hint (HintAdvisor) advises, or, as the plain
// player the hint is measured against, deals every deal of a hand holding nothing and writes the row
// that scores most. It picks the first card of a gold prize and never shops.
class TableBot {
public:
    enum class Policy { Hint, NeverHold };

    struct GameResult {
        int64_t deal = 0; // the game's deal number
        int32_t total = 0;
        int32_t hands = 0;                 // rows written, a full sheet's again included
        std::map<HandTypes, int32_t> rows; // the first score each hand type was written with
        int32_t sheets = 0;                // full sheets (each worth the prestige bonus)
        int32_t chips = 0;                 // what the game paid into the bank
        bool finished = false;             // false when the game ran out of its time budget
    };

    TableBot(ScriptPointer& pointer, Policy policy) : m_pointer(pointer), m_policy(policy) {}

    // Plays the game on the table to its end (starting one if the last is over), then leaves it over.
    GameResult PlayGame();
    // The result as one JSON line.
    static std::string ToJson(const GameResult& result, int32_t game);

    // Frames a game may go without a move before it is given up (ten minutes of play).
    static constexpr int64_t kMaxIdleFrames = 60 * 60 * 10;

private:
    // One move on a table that waits for one; false when nothing can be done this frame.
    bool Move();
    bool Tap(const std::string& target);

    ScriptPointer& m_pointer;
    Policy m_policy;
};

} // namespace ms
