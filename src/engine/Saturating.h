#pragma once
#include <algorithm>
#include <cstdint>
#include <limits>

namespace ms {

// Scores, chips and counters are 32-bit; arithmetic that would leave the range stops at its edge.
inline int32_t SaturateToInt32(int64_t v) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

inline int32_t SaturatingAdd(int64_t a, int64_t b) {
    return SaturateToInt32(a + b);
}

} // namespace ms
