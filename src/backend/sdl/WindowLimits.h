#pragma once
#include <string>

namespace ms {

// The sizes a window of the game may take, shared by --window and the window manager's limits, so
// a size the command line accepts is one the window can keep and the other way round.
struct WindowLimits {
    // Width and height alike, so a phone held upright (240x320) fits as well as one held sideways.
    static constexpr int kMinSide = 240;
    // Each frame paints textures as large as the window (the cloth's light, the score sheet) and keeps
    // them in a budget of about 160 MB: an 8K screen's pixels are the most that fit.
    static constexpr long long kMaxPixels = 7680LL * 4320LL;
    static constexpr int kMaxSide = 16384;

    // Why a window of `width` x `height` output pixels cannot be drawn, or empty when it can;
    // `maxTexture` is the renderer's largest texture side (0: not known yet).
    static std::string Refusal(int width, int height, int maxTexture = 0);
};

} // namespace ms
