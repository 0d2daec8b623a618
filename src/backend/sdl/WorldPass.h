#pragma once
#include "backend/sdl/BossPass.h"
#include "backend/sdl/CardPass.h"
#include "backend/sdl/OnceLog.h"
#include "backend/sdl/RenderFrame.h"
#include "backend/sdl/TextPainter.h"

#include <cstddef>
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace ms {

class Camera;
class MeshRenderer;
class Scene;
class TableView;

// Draws the table seen from above through the main camera: the felt and its rail, slots, the
// deck's shadow, the deal button, chips, rune stones, cubes, pictures and the texts lying on the table, with
// the cards (drawn by the CardPass) among them, everything in order of height.
class WorldPass {
public:
    WorldPass(RenderFrame& frame, CardPass& cards, TextPainter& text, OnceLog& log);

    void Build(Scene& scene, const Camera& camera);
    // The jolt of a camera shake under way, in output pixels.
    glm::vec2 ShakeOf(const Camera& camera) const;

private:
    // One thing on the table to draw, in order of height.
    struct Item {
        float depth = 0.f;
        int sorting = 0;
        size_t order = 0;
        std::function<void()> draw;
    };
    // Where a mesh lands in the output this frame.
    struct Placement {
        glm::vec2 centre{0.f}, size{0.f};
        float angle = 0.f;
        glm::vec4 tint{1.f};
        int w = 1, h = 1; // whole pixels
        float ppu = 1.f;  // output pixels per world unit
    };

    void DrawMesh(const MeshRenderer& mr, const TableView& view);
    void DrawDealTarget(const MeshRenderer& mr, const Placement& at);
    void DrawFelt(const Placement& at);
    void DrawRail(const Placement& at);
    void DrawToken(const MeshRenderer& mr, const Placement& at);
    void DrawRune(const MeshRenderer& mr, const Placement& at);
    void DrawProp(const MeshRenderer& mr, const TableView& view);
    void DrawSprite(const MeshRenderer& mr, const Placement& at);

    RenderFrame& m_frame;
    CardPass& m_cards;
    TextPainter& m_text;
    OnceLog& m_log;
    BossPass m_boss;
    std::vector<Item> m_items;
};

} // namespace ms
