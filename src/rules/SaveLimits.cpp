/*
 * Works out which scores a hand type can reach, so that a saved score can be lowered to a possible
 * one. Both methods look up the shape in Scores and compute in 64 bits, capped at the 32-bit
 * maximum.
 */
#include "rules/SaveLimits.h"

#include <algorithm>
#include <limits>

namespace ms {

namespace {

constexpr int64_t kMaxScore = std::numeric_limits<int32_t>::max();

int64_t Doubled(int64_t base, int32_t doublings) {
    // Stopping at the cap keeps a large `doublings` from overflowing the 64-bit base.
    for (int32_t k = 0; k < doublings && base < kMaxScore; ++k)
        base *= 2;
    return std::min(base, kMaxScore);
}

} // namespace

int32_t SaveLimits::ScoreAtMost(HandTypes handType, int32_t value, int32_t doublings) const {
    if (value <= 0)
        return 0;
    if (!IsValidHandType(handType))
        return 0;
    const auto& shape = Scores[static_cast<size_t>(handType)];
    if (!shape)
        return value;
    if (shape->Highest <= 0)
        return 0;
    const int32_t most = shape->Doubles ? std::max(doublings, 0) : 0;
    // Saturation makes the 32-bit maximum a score of its own.
    if (value == kMaxScore && Doubled(shape->Highest, most) == kMaxScore)
        return value;
    // The best base times 2^k not above the value, over every k play allows.
    int64_t best = 0;
    // With bases 5..50 and one doubling, 71 gives 50 undoubled and 35 * 2 = 70 doubled, so 70
    // wins. A positive 32-bit value shifted by 31 is 0, hence the bound on k.
    for (int32_t k = 0; k <= most && k < 31; ++k) {
        const int64_t base = std::min<int64_t>(shape->Highest, int64_t{value} >> k);
        if (base >= shape->Lowest)
            best = std::max(best, base << k);
    }
    return static_cast<int32_t>(best);
}

int32_t SaveLimits::RowMaximum(HandTypes handType, int32_t doublings) const {
    if (!IsValidHandType(handType))
        return 0;
    const auto& shape = Scores[static_cast<size_t>(handType)];
    if (!shape)
        return static_cast<int32_t>(kMaxScore);
    return static_cast<int32_t>(Doubled(std::max(shape->Highest, 0), shape->Doubles ? doublings : 0));
}

} // namespace ms
