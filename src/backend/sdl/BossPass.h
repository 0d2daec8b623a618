#pragma once
#include "backend/sdl/Canvas.h"
#include "backend/sdl/RenderFrame.h"

#include <SDL.h>
#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <map>
#include <set>
#include <string>

namespace ms {

class Animator;
class Camera;
class MeshRenderer;
class Scene;

// Draws the boss fight: the figure (rising when it appears, flinching at a blow, sinking at its
// death), its demand's tablet (cracking as the name corrupts, lit while a tap would strike), the
// boss card's layers (burning away, coming back), and over the table the saloon's dark and the
// player's eyes closing. Only reads the scene; what it remembers (when a thing came into view, when
// the lamps went out) is cosmetic.
class BossPass {
public:
    explicit BossPass(RenderFrame& frame) : m_frame(frame) {}

    static bool Draws(const std::string& mesh);
    // `centre`, `size`: the mesh's footprint in output pixels.
    void Draw(const MeshRenderer& mr, glm::vec2 centre, glm::vec2 size);
    // How dark the saloon is, 0 to 1, eased from when the scene's fog last changed.
    float Darkness(const Scene& scene);
    // The dark over everything below the table's things (drawn just above the cloth).
    void DrawGloom(float darkness);
    // The eyelids, over the whole table, from the camera's animator.
    void DrawEyelids(const Camera& camera);
    // After a frame's picture: things not seen this frame are forgotten.
    void EndFrame();

private:
    void DrawFigure(const MeshRenderer& mr, glm::vec2 centre, glm::vec2 size);
    void DrawPlate(const MeshRenderer& mr, glm::vec2 centre, glm::vec2 size);
    void DrawCardPart(const MeshRenderer& mr, glm::vec2 centre, glm::vec2 size);
    // When `id` came into view (now, the first time it is asked in a run of frames it is seen in).
    double FirstSeen(uint64_t id);
    float Pulse(float period) const;
    void Quad(const std::string& key, std::function<Canvas()> paint, glm::vec2 centre, glm::vec2 size,
              glm::vec4 color, SDL_BlendMode blend = SDL_BLENDMODE_BLEND, float angle = 0.f);

    RenderFrame& m_frame;
    std::map<uint64_t, double> m_firstSeen;
    std::set<uint64_t> m_seen;
    bool m_dark = false;
    double m_darkSince = -1e9;
    bool m_knowsFog = false;
};

} // namespace ms
