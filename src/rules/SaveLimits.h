#pragma once
#include <cstdint>
#include <map>

namespace ms {

// What the game that reads a save knows of its own values, for the member table's ranges. The game
// fills it; a default one leaves unbounded what it cannot know.
struct SaveLimits {
    // The dialogue banks by number, with the conversations each holds (-1: not known). Empty: any
    // bank number is kept.
    std::map<int32_t, int32_t> DialogueBanks;
};

} // namespace ms
