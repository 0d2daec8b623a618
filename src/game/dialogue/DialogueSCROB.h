#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace ms {

// One conversation, a data asset. Only the number of lines matters to the game: the texts come from
// the string files under identifiers built from the bank, the index and the line number.
struct DialogueSCROB {
    std::string name;      // the asset's name; the tutorial builds its identifiers from it
    int32_t BankName = -1; // a DialogueBankManager::BankName value
    int32_t Index = 0;     // the conversation's number within its bank
    std::vector<std::string> Lines;

    static DialogueSCROB Named(std::string assetName) {
        DialogueSCROB d;
        d.name = std::move(assetName);
        return d;
    }
};

} // namespace ms
