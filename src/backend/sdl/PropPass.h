#pragma once
#include "backend/sdl/Canvas.h"

#include <SDL.h>
#include <array>
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

namespace ms {

class MeshRenderer;

// How the economy's props are drawn: each prop mesh becomes textured quads whose corners are the
// prop's own corners seen through the camera. A coin's face is the disc as it lies, tilted while it
// tumbles, over its edge and its shadow on the cloth; an item for sale glows while it is picked.
class PropPass {
public:
    struct Quad {
        std::string key;               // texture cache key
        std::function<Canvas()> paint; // paints the texture when it is not cached
        // Output pixels of the texture's top-left, top-right, bottom-right and bottom-left corners.
        std::array<glm::vec2, 4> corners;
        glm::vec4 color{1.f};
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    };
    struct View {
        std::function<glm::vec2(const glm::vec3&)> toOutput; // a world point in output pixels
        float pixelsPerUnit = 1.f;                           // output pixels per world unit
        glm::vec4 viewport{0.f};                             // output x, y, width, height; outside is culled
        double now = 0.0;
    };
    static constexpr float kGlowSeconds = 0.15f;

    // Whether this mesh kind is one of the props.
    static bool Handles(const std::string& mesh);
    // The prop's quads this frame, back to front; `animating` is set while a cosmetic change runs.
    static std::vector<Quad> Build(const MeshRenderer& mr, const View& view, bool& animating);
};

} // namespace ms
