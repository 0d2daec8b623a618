#pragma once
#include "game/dialogue/DialogueSCROB.h"

#include <vector>

namespace ms {

// One dialogue bank, a data asset: its conversations in the order they are played.
struct DialogueBankSCROB {
    int32_t BankName = -1; // a DialogueBankManager::BankName value
    std::vector<DialogueSCROB> Dialogues;
};

} // namespace ms
