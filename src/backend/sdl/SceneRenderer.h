#pragma once
#include "backend/sdl/CardArt.h"
#include "backend/sdl/FontLibrary.h"
#include "backend/sdl/Letterbox.h"
#include "backend/sdl/TextRenderer.h"
#include "backend/sdl/TextureCache.h"

#include <SDL.h>
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace ms {

class Scene;
class Camera;
class GameObject;
class MeshRenderer;
class TextMesh;
class Animator;
class Log;

// Draws a scene graph with SDL_Renderer: the table seen from above through the main camera,
// then the canvas's widgets, fitted into the window's letterbox. It only reads the scene. Motion
// that is purely for the eye (flips, deals flying in, lifted selections, fades, burns, pencil
// lines) is worked out here from the animators' triggers and bools and the scene's clock.
class SceneRenderer {
public:
    static constexpr float kFlipSeconds = 0.25f;
    static constexpr float kFlightSeconds = 0.2f;
    static constexpr float kSelectSeconds = 0.15f;
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kBurnSeconds = 0.9f;
    static constexpr float kCrossOffSeconds = 0.35f;
    static constexpr float kShuffleSeconds = 1.1f;
    // Table text sizes are given for a camera of this size.
    static constexpr float kDefaultOrthographicSize = 5.f;

    struct Stats {
        size_t commands = 0;
        int texturesPainted = 0;
        size_t textures = 0;
        size_t textureBytes = 0;
    };

    SceneRenderer(SDL_Renderer* renderer, FontLibrary& fonts, Log& log);
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Works out this frame's picture. No drawing happens yet.
    void Build(Scene& scene, const Letterbox& letterbox);
    // The picture differs from the one last drawn (or the window asked for a fresh one).
    bool Changed() const { return m_forceDraw || m_signature != m_drawnSignature; }
    // A cosmetic motion is under way, so the next frame will look different.
    bool Animating() const { return m_animating; }
    // Draws the built picture into the current render target.
    void Draw();
    // The next Draw must happen even if nothing changed (window exposed or resized).
    void Invalidate() { m_forceDraw = true; }
    // Textures were lost with the render device or targets; paint them again as needed.
    void OnTexturesLost();
    // The scene was rebuilt: nothing cosmetic carries over.
    void ForgetScene();
    Stats GetStats() const;
    uint64_t Signature() const { return m_signature; }

private:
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
    };
    // One thing on the table to draw, in order of height.
    struct WorldItem {
        float depth = 0.f;
        int sorting = 0;
        size_t order = 0;
        std::function<void()> emit;
    };
    // A card on the table: its face, its back, its animator and the texts printed on it.
    struct CardUnit {
        MeshRenderer* front = nullptr;
        MeshRenderer* back = nullptr;
        Animator* animator = nullptr;
        std::vector<TextMesh*> texts;
        GameObject* object = nullptr; // the face's object (or the back's, for a lone back)
    };
    // What the renderer remembers of a card between frames.
    struct CardMemory {
        double born = 0.0;
        glm::vec3 from{0.f};
        bool flies = false;
        uint64_t seenFrame = 0;
    };
    // Where a card is drawn this frame after all its cosmetic motion.
    struct CardPose {
        glm::vec2 centre{0.f};
        glm::vec2 size{0.f};
        float angle = 0.f;
        float scale = 1.f;
        float squash = 1.f; // horizontal, while flipping
        float alpha = 1.f;
        float lift = 0.f;  // 0..1 selection
        float burn = -1.f; // 0..1 while burning
        bool faceUp = true;
        glm::vec2 base{0.f}; // centre before the cosmetic offsets
    };

    void BuildWorld(Scene& scene, const Camera& camera);
    void BuildUi(Scene& scene);
    glm::vec2 ToOutput(const Camera& camera, const glm::vec3& world) const;
    float AngleOf(const GameObject& obj) const;
    glm::vec2 FootprintPixels(const GameObject& obj, glm::vec2 size, const Camera& camera) const;
    int OwnFronts(const GameObject* obj);
    Animator* CardAnimator(const GameObject& front);

    void EmitMesh(const MeshRenderer& mr, const Camera& camera);
    // The economy's props (PropPass): coins, lenses, the counter and its items.
    void EmitProp(const MeshRenderer& mr, const Camera& camera);
    void EmitCard(const CardUnit& unit, const Camera& camera, const GameObject* drawPile);
    void EmitStackCard(const CardUnit& unit, const Camera& camera);
    void EmitXRay(const MeshRenderer& mr, const Camera& camera);
    void EmitWorldText(const TextMesh& text, const Camera& camera, const CardPose* pose);
    void EmitCardSurface(const CardPose& pose, const CardLook& look, const MeshRenderer& mr,
                         const glm::vec4& tint);
    void EmitText(const TextMesh& text, glm::vec4 rect, float pixelsPerCanvasPixel, bool shadow,
                  glm::vec2 offset, float alpha, float angle, glm::vec2 pivot);
    void EmitPencilLine(const GameObject& row, glm::vec4 rect, double since);

    std::string CardTextureKey(const CardLook& look, int w, int h) const;
    void PushQuad(const std::string& key, std::function<Canvas()> paint, glm::vec2 centre, glm::vec2 size,
                  float angle = 0.f, glm::vec4 color = glm::vec4(1.f), SDL_Rect src = {0, 0, 0, 0},
                  SDL_BlendMode blend = SDL_BLENDMODE_BLEND);
    void PushFill(glm::vec2 topLeft, glm::vec2 size, glm::vec4 color);
    void LogOnce(const std::string& what);
    static uint64_t HashCommand(const Command& c);

    SDL_Renderer* m_renderer;
    FontLibrary& m_fonts;
    Log& m_log;
    TextureCache m_cache;
    TextRenderer m_text;
    CardArt m_cardArt;

    Letterbox m_lb;
    double m_now = 0.0;
    uint64_t m_frame = 0;
    bool m_firstBuild = true;
    std::vector<Command> m_commands;
    std::vector<WorldItem> m_world;
    uint64_t m_signature = 0;
    uint64_t m_drawnSignature = 1;
    bool m_forceDraw = true;
    bool m_animating = false;
    std::unordered_map<uint64_t, CardMemory> m_cards;
    std::unordered_map<const GameObject*, int> m_ownFronts;
    std::unordered_set<std::string> m_logged;
};

} // namespace ms
