#pragma once
#include "backend/sdl/Canvas.h"

#include <SDL.h>
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

namespace ms {

class MeshRenderer;

// Turns the saloon's meshes (floor, bar, stools, tarot cloth, casino cloth, desk, plates, signs) into
// pictures for the scene renderer. Pictures wholly outside the view are left out, so a place's art is
// painted the first time it comes into view.
class SaloonPass {
public:
    struct Quad {
        std::string key; // texture cache key
        std::function<Canvas()> paint;
        glm::vec2 centre{0.f}, size{0.f}; // output pixels
        float angle = 0.f;
        glm::vec4 color{1.f};
        SDL_Rect src{0, 0, 0, 0};
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    };

    static bool Draws(const std::string& mesh);
    // `centre`, `size`: the mesh's footprint in output pixels; `pixelsPerUnit`: output pixels per world
    // unit; `view`: the visible output rectangle (x, y, width, height).
    static std::vector<Quad> Quads(const MeshRenderer& mr, glm::vec2 centre, glm::vec2 size, float angle,
                                   float pixelsPerUnit, glm::vec4 view);
};

} // namespace ms
