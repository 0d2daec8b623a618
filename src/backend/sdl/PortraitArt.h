#pragma once
#include "backend/sdl/Canvas.h"

#include <string>

namespace ms {

// Paints the dialogue box's pictures at the size they are shown: the barkeep's portrait in its brass
// oval (idle, blinking, glancing away), the monster's face in the same frame, the monster's stone
// slab of a box, and the little arrow that says a tap carries the talk on.
class PortraitArt {
public:
    enum class Face { Idle, Blink, LookAway, Monster };
    // The face a portrait picture name shows; an unknown name shows the barkeep at rest.
    static Face FaceFor(const std::string& sprite);

    // `scale` is output pixels per canvas pixel.
    static Canvas Portrait(Face face, int width, int height, float scale);
    static Canvas MonsterSlab(int width, int height, float scale);
    static Canvas ContinueArrow(int size);
    // A dark wash rising from the bottom of the window, under the box.
    static Canvas BottomShade(int height);
};

} // namespace ms
