#pragma once
#include <SDL.h>
#include <cstdint>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

namespace ms {

// A texture turned, mirrored or scaled the way a GPU draws a quad, resampled on the CPU for the
// output's pixel grid, so that it can be copied one to one.
//
// SDL's software renderer turns a texture by scaling and rotating a temporary copy of all of it on
// every copy, and scales one by a slow path whose sampling shifts with the clip rectangle (so a part
// painted again would not meet the rest); the renderer makes these instead, and keeps them while the
// quad stays where it is. The parameters are read as the draw list's hash reads them (to an eighth
// of a pixel and of a degree), so commands the list takes as equal get identical pixels.
class ResampledQuad {
public:
    struct Placement {
        int sizeX = 0, sizeY = 0;     // eighths of a pixel
        int angle = 0;                // eighths of a degree, clockwise on screen
        int fracX = 0, fracY = 0;     // the centre's place within its pixel, in eighths
        int originX = 0, originY = 0; // the pixel the centre falls in
        bool flipH = false;
        SDL_Rect src{0, 0, 0, 0};           // texture pixels shown; empty: the whole texture
        SDL_Color tint{255, 255, 255, 255}; // multiplies the texture's colour and alpha
    };
    struct Image {
        std::vector<uint32_t> pixels; // straight-alpha ARGB8888
        int width = 0, height = 0;
    };

    static Placement Place(glm::vec2 centre, glm::vec2 size, float angleDegrees, bool flipH, SDL_Rect src,
                           SDL_Color tint);
    // The output pixels the turned quad covers, relative to its origin pixel.
    static SDL_Rect Box(const Placement& p);
    // A name for the turned copy of texture `key`, the same wherever the quad stands.
    static std::string Key(const std::string& key, const Placement& p);
    // Samples `source` (straight-alpha ARGB8888, width x height) bilinearly, clamped at its edges,
    // at the centre of every output pixel of Box(p) that falls inside the quad, tinted. The tint is
    // worked in because the software renderer copies a tinted texture several times slower.
    static Image Make(const uint32_t* source, int width, int height, const Placement& p);
};

} // namespace ms
