#pragma once
#include "backend/sdl/DrawList.h"
#include "backend/sdl/Letterbox.h"

#include <cstdint>

namespace ms {

// What the render passes share while one frame's picture is built.
struct RenderFrame {
    Letterbox box;          // where the canvas sits in the window's output
    double now = 0.0;       // the scene's clock
    uint64_t number = 0;    // frames built so far
    bool first = true;      // the scene's first picture: nothing is dealt yet, so nothing flies in
    bool animating = false; // a cosmetic motion is under way, so the next frame will look different
    uint64_t hovered = 0;   // the object the mouse rests on or the cursor marks, lit up (0: none)
    // How the player set the game to look (DisplaySettings).
    bool reducedMotion = false; // fades instead of flights, no riffle
    bool fourColour = false;
    bool highContrast = false;
    float textScale = 1.f; // the interface's texts
    DrawList list;
};

} // namespace ms
