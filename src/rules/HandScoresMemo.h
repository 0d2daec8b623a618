#pragma once
#include "rules/HandRules.h"

#include <cstdint>
#include <vector>

namespace ms {

// The scores of the last hand asked about, as every hand type. Asked again about a hand that reads
// the same (the same entries in the same order, equal in value, suit and modifier, empty where it was
// empty) it answers without scoring again, so the sheet's rows share one evaluation of the row.
// Card records are shared and mutable, so the hand is compared by what it holds, not by its records.
class HandScoresMemo {
public:
    const HandRules::Scores& Get(HandRules::Cards cards);

private:
    struct Entry {
        bool present = false;
        int32_t value = 0, suit = 0, modifier = 0;
        bool operator==(const Entry&) const = default;
    };

    std::vector<Entry> m_hand;
    HandRules::Scores m_scores{};
    bool m_valid = false;
};

} // namespace ms
