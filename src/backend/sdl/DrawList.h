#pragma once
#include "backend/sdl/Canvas.h"

#include <SDL.h>
#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

namespace ms {

// One frame's picture as draw commands in painting order, in output pixels: the passes add to it,
// the SceneRenderer draws it, and its signature tells whether the picture changed.
class DrawList {
public:
    struct Vertex {
        glm::vec2 pos;
        glm::vec4 color;
        glm::vec2 uv;
    };
    struct Command {
        enum class Kind { Fill, Quad, Geometry };
        Kind kind = Kind::Quad;
        std::string key;               // texture; empty for a plain fill
        std::function<Canvas()> paint; // paints the texture when it is not cached
        glm::vec2 centre{0.f}, size{0.f};
        float angle = 0.f;        // degrees, clockwise on screen
        SDL_Rect src{0, 0, 0, 0}; // texture pixels; empty: the whole texture
        glm::vec4 color{1.f};
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        bool flipH = false;
        std::vector<Vertex> vertices; // Geometry, in triangles
        // Equal for two commands that paint the same pixels: every figure exactly as drawn.
        uint64_t hash = 0;
        // Equal for two commands that look the same (within an eighth of a pixel and a 256th of a
        // colour step): the picture counts as changed only when a look does, so a motion dying away
        // lets the window rest.
        uint64_t look = 0;
        SDL_Rect bounds{0, 0, 0, 0}; // the output pixels it may touch
    };

    void Clear() { m_commands.clear(); }
    // A texture centred on `centre`; nothing when it is invisible or has no area.
    void Quad(const std::string& key, std::function<Canvas()> paint, glm::vec2 centre, glm::vec2 size,
              float angle = 0.f, glm::vec4 color = glm::vec4(1.f), SDL_Rect src = {0, 0, 0, 0},
              SDL_BlendMode blend = SDL_BLENDMODE_BLEND);
    // A plain rectangle of colour.
    void Fill(glm::vec2 topLeft, glm::vec2 size, glm::vec4 color);
    // A command as it is (a picture replayed from an earlier frame, perhaps moved or faded).
    void Add(Command command);
    // A texture mapped onto triangles.
    void Geometry(const std::string& key, std::function<Canvas()> paint, SDL_BlendMode blend,
                  std::vector<Vertex> triangles);

    const std::vector<Command>& Commands() const { return m_commands; }
    size_t Size() const { return m_commands.size(); }
    // Equal for two lists that draw the same picture.
    uint64_t Signature() const;

private:
    // The command's figures mixed exactly, or rounded as its look is.
    static uint64_t Hash(const Command& c, bool exact);
    // The output pixels a command may touch, with a margin for filtering and anti-aliased edges.
    static SDL_Rect Bounds(const Command& c);

    std::vector<Command> m_commands;
};

} // namespace ms
