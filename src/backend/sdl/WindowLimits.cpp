/*
 * Tests a window size against fixed bounds and the renderer's texture limit, and words the reason
 * for the first one it breaks.
 */
#include "backend/sdl/WindowLimits.h"

namespace ms {

std::string WindowLimits::Refusal(int width, int height, int maxTexture) {
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    if (width < kMinSide || height < kMinSide)
        return size + " is smaller than the smallest window, " + std::to_string(kMinSide) + "x" +
               std::to_string(kMinSide);
    // The product is taken as long long because two large ints would overflow; 16384x2025 is
    // exactly 33,177,600 pixels and passes, 16384x2026 does not.
    if (width > kMaxSide || height > kMaxSide ||
        static_cast<long long>(width) * static_cast<long long>(height) > kMaxPixels)
        return size + " is larger than the game can draw: at most 7680x4320 pixels (an 8K screen), " +
               std::to_string(kMaxSide) + " on a side";
    if (maxTexture > 0 && (width > maxTexture || height > maxTexture))
        return size + " is larger than this renderer can draw: at most " + std::to_string(maxTexture) +
               " pixels on a side";
    return {};
}

} // namespace ms
